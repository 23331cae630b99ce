<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>Corectrl模块加载失败,请检查!</source>
        <translation>The Corectrl module could not be loaded. Please check the installation.</translation>
    </message>
</context>
<context>
    <name>ReportWindow</name>
    <message>
        <source>检测结果查询</source>
        <translation>Inspection Results</translation>
    </message>
    <message>
        <source>开始日期</source>
        <translation>From</translation>
    </message>
    <message>
        <source>结束日期</source>
        <translation>To</translation>
    </message>
    <message>
        <source>工位</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>工位1</source>
        <translation>Station 1</translation>
    </message>
    <message>
        <source>工位2</source>
        <translation>Station 2</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>找不到结果数据库：%1</source>
        <translation>Result database not found: %1</translation>
    </message>
    <message>
        <source>无法读取结果数据库：%1</source>
        <translation>Cannot read the result database: %1</translation>
    </message>
    <message>
        <source>正在查找…</source>
        <translation>Searching…</translation>
    </message>
    <message>
        <source>开始日期晚于结束日期</source>
        <translation>The start date is after the end date</translation>
    </message>
    <message>
        <source>没有符合条件的记录</source>
        <translation>No matching records</translation>
    </message>
    <message>
        <source>记录数：%1</source>
        <translation>Records: %1</translation>
    </message>
    <message>
        <source>记录数：%1，正在查找…</source>
        <translation>Records: %1, searching…</translation>
    </message>
    <message>
        <source>已显示最新的 %1 条记录，向下滚动可查看更多</source>
        <translation>Showing the newest %1 records; scroll down for more</translation>
    </message>
    <message>
        <source>未选择记录</source>
        <translation>No record chosen</translation>
    </message>
    <message>
        <source>此记录未保存结果图像</source>
        <translation>No result image was saved for this record</translation>
    </message>
    <message>
        <source>结果图像已删除或无法读取：
%1</source>
        <translation>The result image was deleted or cannot be read:
%1</translation>
    </message>
</context>
<context>
    <name>ResultModel</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>工位</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>得分</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>错误码</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>结果说明</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>未找到</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>工位%1</source>
        <translation>Station %1</translation>
    </message>
</context>
</TS>
