<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CMainWin</name>
    <message>
        <source>模型管理</source>
        <translation>Models</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>登 录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>注 销</source>
        <translation>Log out</translation>
    </message>
</context>
</TS>
