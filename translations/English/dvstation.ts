<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CMainWin</name>
    <message>
        <source>dvstation 视觉定位工作站</source>
        <translation>dvstation Vision Positioning Station</translation>
    </message>
    <message>
        <source>视觉定位检测系统</source>
        <translation>Vision Positioning System</translation>
    </message>
    <message>
        <source>工位1    </source>
        <translation>Station 1    </translation>
    </message>
    <message>
        <source>工位2   </source>
        <translation>Station 2   </translation>
    </message>
    <message>
        <source>模型标定</source>
        <translation>Teach Model</translation>
    </message>
    <message>
        <source>模型管理</source>
        <translation>Models</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>查询记录</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>系统配置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>登 录</source>
        <translation>Log In</translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>视场标定</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>图像标定</source>
        <translation>Field-of-View Calibration</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>请对该工位的相机进行绑定!</source>
        <translation>Bind a camera to this station first.</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>相机配置</source>
        <translation>Camera Settings</translation>
    </message>
    <message>
        <source> 检测结果未能存入数据库!</source>
        <translation> result not stored in the database!</translation>
    </message>
    <message>
        <source> center:(%1) 数值超出范围,已发送361</source>
        <translation> center:(%1) out of range, 361 sent</translation>
    </message>
    <message>
        <source> center:(%1,%2)</source>
        <translation> center:(%1,%2)</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>dvbengine模块加载失败,请检查!</source>
        <translation>The dvbengine module could not be loaded. Please check the installation.</translation>
    </message>
    <message>
        <source>dvdesigner模块加载失败,请检查!</source>
        <translation>The dvdesigner module could not be loaded. Please check the installation.</translation>
    </message>
    <message>
        <source>Corectrl模块加载失败,请检查!</source>
        <translation>The Corectrl module could not be loaded. Please check the installation.</translation>
    </message>
    <message>
        <source>camera.json文件出错,请检查!</source>
        <translation>The file camera.json is faulty. Please check it.</translation>
    </message>
    <message>
        <source>%1:该型号ID:%2在模型库中不存在，不能拍照！！！</source>
        <translation>%1 Model index %2 is not in the model library: no image taken!</translation>
    </message>
    <message>
        <source>%1:型号设置失败,模型库中不存在索引%2</source>
        <translation>%1 Model not set: index %2 is not in the model library</translation>
    </message>
    <message>
        <source>%1:型号设置失败，模型库中不存在索引%2</source>
        <translation>%1 Model not set: index %2 is not in the model library</translation>
    </message>
    <message>
        <source>运行时长:</source>
        <translation>Run time:</translation>
    </message>
    <message>
        <source>天</source>
        <translation>d </translation>
    </message>
    <message>
        <source>时</source>
        <translation>h </translation>
    </message>
    <message>
        <source>分</source>
        <translation>m </translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>未绑定相机</source>
        <translation>no camera is bound</translation>
    </message>
    <message>
        <source>相机不存在</source>
        <translation>the camera does not exist</translation>
    </message>
    <message>
        <source>相机未运行</source>
        <translation>the camera is not running</translation>
    </message>
    <message>
        <source>相机未打开</source>
        <translation>the camera is not open</translation>
    </message>
    <message>
        <source>%1:相机[%2]无法触发:%3</source>
        <translation>%1 Camera [%2] cannot be triggered: %3</translation>
    </message>
    <message>
        <source>日志数据库打开失败,运行记录不能保存:%1</source>
        <translation>The log database cannot be opened, and no events are recorded: %1</translation>
    </message>
    <message>
        <source>配置文件为空,各项设置取默认值:%1</source>
        <translation>The settings file is empty, and every setting has its default: %1</translation>
    </message>
    <message>
        <source>配置文件已损坏,无法读取的设置取默认值:%1</source>
        <translation>The settings file is damaged, and what cannot be read has its default: %1</translation>
    </message>
    <message>
        <source>%1:工位没有检测方案,不能检测！！！</source>
        <translation>%1 The station has no solution: nothing inspected!</translation>
    </message>
    <message>
        <source>配置项[%2]类型错误,已取默认值:%1</source>
        <translation>The setting [%2] has a value of the wrong type, and its default stands in for it: %1</translation>
    </message>
    <message>
        <source>日志数据库的表结构不符,已另存为.bad文件并新建日志:%1</source>
        <translation>The log database's table has another layout; the file is kept as .bad, and a new log is made: %1</translation>
    </message>
    <message>
        <source>结果数据库打开失败,检测结果不能保存:%1</source>
        <translation>The result database cannot be opened, and no results are stored: %1</translation>
    </message>
    <message>
        <source>LinePortKitd模块加载失败,无法连接PLC:%1</source>
        <translation>The LinePortKitd module cannot be loaded, so the PLC cannot be reached: %1</translation>
    </message>
    <message>
        <source>两个工位不能绑定同一个解决方案[%2],工位2视为没有检测方案:%1</source>
        <translation>The two stations cannot use the same solution [%2], and station 2 counts as having none: %1</translation>
    </message>
</context>
<context>
    <name>QAboutUI</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Main Version: 1.6.1027&lt;/p&gt;&lt;p&gt;Velquin Version: 3.0.00&lt;/p&gt;&lt;p&gt;Final update date:20211027 11:00:00&lt;/p&gt;&lt;p&gt;Final Test data:20211027 11:00:00&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Main Version: 1.6.1027&lt;/p&gt;&lt;p&gt;Velquin Version: 3.0.00&lt;/p&gt;&lt;p&gt;Final update date:20211027 11:00:00&lt;/p&gt;&lt;p&gt;Final Test data:20211027 11:00:00&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>QAddModeUI</name>
    <message>
        <source>添加型号</source>
        <translation>Add Model</translation>
    </message>
    <message>
        <source>请输入型号名：</source>
        <translation>Model name:</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QCamSetDlg</name>
    <message>
        <source>相机设置</source>
        <translation>Camera Settings</translation>
    </message>
    <message>
        <source>相机ID：</source>
        <translation>Camera ID:</translation>
    </message>
    <message>
        <source>曝光值：</source>
        <translation>Exposure:</translation>
    </message>
    <message>
        <source>增益值：</source>
        <translation>Gain:</translation>
    </message>
    <message>
        <source>软触发一次</source>
        <translation>Software Trigger</translation>
    </message>
    <message>
        <source>应用参数</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>QCamSettingDlg</name>
    <message>
        <source>相机配置</source>
        <translation>Camera Settings</translation>
    </message>
    <message>
        <source>相机预览</source>
        <translation>Camera Preview</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>当前图片尺寸：</source>
        <translation>Current image size:</translation>
    </message>
    <message>
        <source>起始X：</source>
        <translation>Offset X:</translation>
    </message>
    <message>
        <source>起始Y：</source>
        <translation>Offset Y:</translation>
    </message>
    <message>
        <source>宽度：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高度：</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>相机类型(*)：</source>
        <translation>Camera type (*):</translation>
    </message>
    <message>
        <source>Virtual Camera(100)</source>
        <translation>Virtual Camera(100)</translation>
    </message>
    <message>
        <source>BitFlow(110)</source>
        <translation>BitFlow(110)</translation>
    </message>
    <message>
        <source>Gige(120)</source>
        <translation>Gige(120)</translation>
    </message>
    <message>
        <source>USB Camera(130)</source>
        <translation>USB Camera(130)</translation>
    </message>
    <message>
        <source>HIK(140)</source>
        <translation>HIK(140)</translation>
    </message>
    <message>
        <source>Vimba(150)</source>
        <translation>Vimba(150)</translation>
    </message>
    <message>
        <source>Baumer(160)</source>
        <translation>Baumer(160)</translation>
    </message>
    <message>
        <source>AdLink(170)</source>
        <translation>AdLink(170)</translation>
    </message>
    <message>
        <source>DaHua(180)</source>
        <translation>DaHua(180)</translation>
    </message>
    <message>
        <source>Basler(190)</source>
        <translation>Basler(190)</translation>
    </message>
    <message>
        <source>PtGray(200)</source>
        <translation>PtGray(200)</translation>
    </message>
    <message>
        <source>Euresys(220)</source>
        <translation>Euresys(220)</translation>
    </message>
    <message>
        <source>序列号(*)：</source>
        <translation>Serial number (*):</translation>
    </message>
    <message>
        <source>相机通用参数</source>
        <translation>General Camera Parameters</translation>
    </message>
    <message>
        <source>显示名称(*)：</source>
        <translation>Display name (*):</translation>
    </message>
    <message>
        <source>曝光：</source>
        <translation>Exposure:</translation>
    </message>
    <message>
        <source>增益：</source>
        <translation>Gain:</translation>
    </message>
    <message>
        <source>格式：</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>GRAY8</source>
        <translation>GRAY8</translation>
    </message>
    <message>
        <source>RGB32</source>
        <translation>RGB32</translation>
    </message>
    <message>
        <source>触发源：</source>
        <translation>Trigger source:</translation>
    </message>
    <message>
        <source>Line0</source>
        <translation>Line0</translation>
    </message>
    <message>
        <source>Line1</source>
        <translation>Line1</translation>
    </message>
    <message>
        <source>缩放：</source>
        <translation>Scaling:</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <source>虚拟相机配置</source>
        <translation>Virtual Camera</translation>
    </message>
    <message>
        <source>依赖的相机：</source>
        <translation>Based on camera:</translation>
    </message>
    <message>
        <source>虚拟相机目录：</source>
        <translation>Image folder:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>是否循环：</source>
        <translation>Loop:</translation>
    </message>
    <message>
        <source>循环</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>保存参数</source>
        <translation>Image Saving</translation>
    </message>
    <message>
        <source>是否保存：</source>
        <translation>Save images:</translation>
    </message>
    <message>
        <source>启用保存</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>保存图片后缀：</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>.BMP</source>
        <translation>.BMP</translation>
    </message>
    <message>
        <source>.PNG</source>
        <translation>.PNG</translation>
    </message>
    <message>
        <source>.JPG</source>
        <translation>.JPG</translation>
    </message>
    <message>
        <source>.JPEG</source>
        <translation>.JPEG</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>相机打开失败: %1</source>
        <translation>The camera did not open. %1</translation>
    </message>
    <message>
        <source>相机操作失败: %1</source>
        <translation>The request to the camera failed. %1</translation>
    </message>
</context>
<context>
    <name>QCameraConfigUI</name>
    <message>
        <source>QCameraConfigUI</source>
        <translation>Add Camera</translation>
    </message>
    <message>
        <source>相机类型(*)</source>
        <translation>Camera type (*)</translation>
    </message>
    <message>
        <source>序列号(*)</source>
        <translation>Serial number (*)</translation>
    </message>
    <message>
        <source>显示名称(*)</source>
        <translation>Display name (*)</translation>
    </message>
    <message>
        <source>配置</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>虚拟相机路径:</source>
        <translation>Virtual camera folder:</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QCameraMgrUI</name>
    <message>
        <source>相机管理</source>
        <translation>Cameras</translation>
    </message>
    <message>
        <source>相机列表</source>
        <translation>Camera List</translation>
    </message>
    <message>
        <source>查找可用</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>手动添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>修改/预览</source>
        <translation>Edit / Preview</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>QDeviceMgrUI</name>
    <message>
        <source>系统配置</source>
        <translation>System Settings</translation>
    </message>
    <message>
        <source>检测配置</source>
        <translation>Inspection</translation>
    </message>
    <message>
        <source>解决方案绑定：</source>
        <translation>Solution binding:</translation>
    </message>
    <message>
        <source>工位1：</source>
        <translation>Station 1:</translation>
    </message>
    <message>
        <source>工位2：</source>
        <translation>Station 2:</translation>
    </message>
    <message>
        <source>相机绑定：</source>
        <translation>Camera binding:</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System</translation>
    </message>
    <message>
        <source>通讯设备配置：</source>
        <translation>Communication:</translation>
    </message>
    <message>
        <source>串口名：</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>触发滤波：</source>
        <translation>Trigger filter:</translation>
    </message>
    <message>
        <source>维护相关：</source>
        <translation>Maintenance:</translation>
    </message>
    <message>
        <source>是否启用结果图定期删除功能</source>
        <translation>Delete old result images</translation>
    </message>
    <message>
        <source>是否启用原图定期删除功能</source>
        <translation>Delete old source images</translation>
    </message>
    <message>
        <source>预留磁盘大小：</source>
        <translation>Keep free:</translation>
    </message>
    <message>
        <source>G</source>
        <translation> GB</translation>
    </message>
    <message>
        <source>超期天数：</source>
        <translation>Keep for:</translation>
    </message>
    <message>
        <source>天</source>
        <translation> days</translation>
    </message>
    <message>
        <source>语言：</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>图像保存：</source>
        <translation>Image saving:</translation>
    </message>
    <message>
        <source>保存工位1结果图</source>
        <translation>Save station 1 result images</translation>
    </message>
    <message>
        <source>保存工位1原图</source>
        <translation>Save station 1 source images</translation>
    </message>
    <message>
        <source>保存工位2结果图</source>
        <translation>Save station 2 result images</translation>
    </message>
    <message>
        <source>保存工位2原图</source>
        <translation>Save station 2 source images</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
</context>
<context>
    <name>QModelMangerUI</name>
    <message>
        <source>型号管理</source>
        <translation>Model Manager</translation>
    </message>
    <message>
        <source>标定图：</source>
        <translation>Template:</translation>
    </message>
    <message>
        <source>型号名：</source>
        <translation>Model name:</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>设置为当前运行模型</source>
        <translation>Set as Running Model</translation>
    </message>
    <message>
        <source>从PLC获取当前模型</source>
        <translation>Take Model from PLC</translation>
    </message>
    <message>
        <source>current %1 OK!</source>
        <translation>%1 is now the running model.</translation>
    </message>
    <message>
        <source>add %1 successful!</source>
        <translation>Model %1 added.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>相机添加失败:序列号不能为空,也不能与已有相机重复</source>
        <translation>Camera not added: the serial number must be given and must differ from those of the other cameras.</translation>
    </message>
    <message>
        <source>请选择要修改的相机</source>
        <translation>Choose the camera to edit.</translation>
    </message>
    <message>
        <source>请选择要移除的相机</source>
        <translation>Choose the camera to remove.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>你确定要移除相机 %1？</source>
        <translation>Remove the camera %1?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>相机配置保存失败,重新启动后本次修改将丢失!</source>
        <translation>The camera settings could not be saved: this change will be lost at the next start!</translation>
    </message>
    <message>
        <source>本检测系统正在运行，您真的要关闭？</source>
        <translation>The inspection system is running. Do you really want to close it?</translation>
    </message>
    <message>
        <source>该功能未启用.</source>
        <translation>This function is not available.</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>你确定要注销%1 ?</source>
        <translation>Log out %1?</translation>
    </message>
    <message>
        <source>注 销</source>
        <translation>Log Out</translation>
    </message>
    <message>
        <source>登 录</source>
        <translation>Log In</translation>
    </message>
    <message>
        <source>系统时间</source>
        <translation>System time</translation>
    </message>
    <message>
        <source>模式:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>用户:无</source>
        <translation>User: none</translation>
    </message>
    <message>
        <source>连接状态:</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>检测模式：</source>
        <translation>Mode: </translation>
    </message>
    <message>
        <source>在线模式</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>离线模式</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>连接状态：</source>
        <translation>Link: </translation>
    </message>
    <message>
        <source>连接正常</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>连接异常</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>用户: %1</source>
        <translation>User: %1</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>not logged in</translation>
    </message>
    <message>
        <source>无法读取图像:%1</source>
        <translation>Cannot read the image: %1</translation>
    </message>
    <message>
        <source>无法保存标定图,下次打开时将不再显示此图。</source>
        <translation>The calibration image could not be saved; it will not be shown next time.</translation>
    </message>
    <message>
        <source>像素比例值超出范围,未保存。</source>
        <translation>The pixel scale is out of range; not saved.</translation>
    </message>
    <message>
        <source>无法写入配置文件,本次修改可能在程序退出后丢失。</source>
        <translation>The settings file could not be written; this change may be lost when the program ends.</translation>
    </message>
    <message>
        <source>两个工位不能绑定同一个解决方案,未保存。</source>
        <translation>The two stations cannot use the same solution; not saved.</translation>
    </message>
    <message>
        <source>两个工位不能绑定同一个相机,未保存。</source>
        <translation>The two stations cannot use the same camera; not saved.</translation>
    </message>
    <message>
        <source>参数已保存</source>
        <translation>Settings saved</translation>
    </message>
    <message>
        <source>错误警告</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>型号删除</source>
        <translation>Delete Model</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete </translation>
    </message>
    <message>
        <source>型号名不能为空</source>
        <translation>Enter a model name.</translation>
    </message>
    <message>
        <source> 添加失败,可能名字重复</source>
        <translation> not added; the name may already exist</translation>
    </message>
    <message>
        <source> 正在使用，不能被删除</source>
        <translation> is in use and cannot be deleted</translation>
    </message>
    <message>
        <source>delete %1 failed!</source>
        <translation>Model %1 could not be deleted.</translation>
    </message>
    <message>
        <source>delete %1 successful!</source>
        <translation>Model %1 deleted.</translation>
    </message>
    <message>
        <source>模型号:</source>
        <translation>Model </translation>
    </message>
    <message>
        <source>索引修改失败,与%1索引值冲突</source>
        <translation>: index not changed, %1 already has it.</translation>
    </message>
    <message>
        <source> %1 的 PLC索引值修改失败！</source>
        <translation> PLC index of %1 not changed!</translation>
    </message>
    <message>
        <source> %1 的 PLC索引值修改成功！</source>
        <translation> PLC index of %1 changed.</translation>
    </message>
    <message>
        <source>模型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>PLC索引值</source>
        <translation>PLC Index</translation>
    </message>
    <message>
        <source>标定情况</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>已标定</source>
        <translation>Taught</translation>
    </message>
    <message>
        <source>未标定</source>
        <translation>Not taught</translation>
    </message>
    <message>
        <source>“%1”不是有效的整数,未保存。</source>
        <translation>“%1” is not a whole number; not saved.</translation>
    </message>
    <message>
        <source>“%1”不是有效的数字,未保存。</source>
        <translation>“%1” is not a number; not saved.</translation>
    </message>
    <message>
        <source>“%1”不能为0,未保存。</source>
        <translation>“%1” cannot be 0; not saved.</translation>
    </message>
    <message>
        <source>“%1”必须大于0,未保存。</source>
        <translation>“%1” must be greater than 0; not saved.</translation>
    </message>
    <message>
        <source>无法登录</source>
        <translation>logins unavailable</translation>
    </message>
    <message>
        <source>相机 %1 已不在相机列表中,可能已在相机管理中删除:曝光值和增益值未保存。</source>
        <translation>Camera %1 is no longer in the camera list; it may have been removed in the Cameras window. Exposure and gain were not saved.</translation>
    </message>
    <message>
        <source>%1 添加失败: 型号名有%2个字节,而文件夹名最多%3个字节</source>
        <translation>%1 not added: the name has %2 bytes, and a folder name may have at most %3.</translation>
    </message>
    <message>
        <source> %1 的 PLC索引值未改变。</source>
        <translation> PLC index of %1 unchanged.</translation>
    </message>
    <message>
        <source>“%1”须在%2到%3之间,未保存。</source>
        <translation>“%1” must be between %2 and %3; not saved.</translation>
    </message>
</context>
<context>
    <name>QPLCIndexUI</name>
    <message>
        <source>QPLCIndexUI</source>
        <translation>PLC Index</translation>
    </message>
    <message>
        <source>PLC索引值</source>
        <translation>PLC index</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>PLC索引号设置</source>
        <translation>Set PLC Index</translation>
    </message>
</context>
<context>
    <name>QTestModeWid</name>
    <message>
        <source>功能测试</source>
        <translation>Function Test</translation>
    </message>
    <message>
        <source>模拟运行</source>
        <translation>Simulate</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>相机1捕获</source>
        <translation>Snap Camera 1</translation>
    </message>
    <message>
        <source>相机2捕获</source>
        <translation>Snap Camera 2</translation>
    </message>
</context>
<context>
    <name>Station</name>
    <message>
        <source>当前检测型号</source>
        <translation>Running model</translation>
    </message>
</context>
<context>
    <name>UserLevel</name>
    <message>
        <source>操作员</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>管理员</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>根管理员</source>
        <translation>Root administrator</translation>
    </message>
</context>
<context>
    <name>dvImageCaliUI</name>
    <message>
        <source>相机视场标定</source>
        <translation>Camera Field-of-View Calibration</translation>
    </message>
    <message>
        <source>工位1相机视场标定</source>
        <translation>Station 1 Camera</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>选择标定图像</source>
        <translation>Choose Image</translation>
    </message>
    <message>
        <source>P1_X：</source>
        <translation>P1_X:</translation>
    </message>
    <message>
        <source>P1_Y:</source>
        <translation>P1_Y:</translation>
    </message>
    <message>
        <source>P2_X:</source>
        <translation>P2_X:</translation>
    </message>
    <message>
        <source>P2_Y:</source>
        <translation>P2_Y:</translation>
    </message>
    <message>
        <source>两点像素距离px：</source>
        <translation>Distance (px):</translation>
    </message>
    <message>
        <source>两点实际距离mm：</source>
        <translation>Distance (mm):</translation>
    </message>
    <message>
        <source>像素比例值(mm/px)：</source>
        <translation>Scale (mm/px):</translation>
    </message>
    <message>
        <source>解锁</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>物理X方向偏移：</source>
        <translation>X offset (mm):</translation>
    </message>
    <message>
        <source>物理Y方向偏移：</source>
        <translation>Y offset (mm):</translation>
    </message>
    <message>
        <source>XY坐标输出：</source>
        <translation>XY output:</translation>
    </message>
    <message>
        <source>位置互换</source>
        <translation>Swap X and Y</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>工位2相机视场标定</source>
        <translation>Station 2 Camera</translation>
    </message>
    <message>
        <source>上锁</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>选择标定图</source>
        <translation>Choose Calibration Image</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.bmp)</source>
        <translation>Image Files (*.png *.jpg *.bmp)</translation>
    </message>
</context>
</TS>
