<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AccountDialog</name>
    <message>
        <source>本机还没有用户。请创建第一个根管理员,并妥善保管其密码。</source>
        <translation>There are no users yet. Create the first root administrator and keep the password safe.</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>级别</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>Confirm password</translation>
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
        <source>两次输入的密码不一致。</source>
        <translation>The passwords do not match.</translation>
    </message>
    <message>
        <source>用户登录</source>
        <translation>Log In</translation>
    </message>
    <message>
        <source>创建根管理员</source>
        <translation>Create Root Administrator</translation>
    </message>
    <message>
        <source>添加用户</source>
        <translation>Add User</translation>
    </message>
    <message>
        <source>设置级别</source>
        <translation>Set Level</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>Set Password</translation>
    </message>
</context>
<context>
    <name>CoreCtrl</name>
    <message>
        <source>只能打开虚拟相机(类型100),这台相机的类型是 %1</source>
        <translation>Only virtual cameras (type 100) can be opened; this camera is of type %1</translation>
    </message>
    <message>
        <source>相机没有设置图片目录</source>
        <translation>The camera has no image folder</translation>
    </message>
    <message>
        <source>相机的图片目录不存在: %1</source>
        <translation>The camera&apos;s image folder does not exist: %1</translation>
    </message>
    <message>
        <source>相机的图片目录中没有PNG、JPEG或BMP图片: %1</source>
        <translation>The camera&apos;s image folder holds no PNG, JPEG or BMP image: %1</translation>
    </message>
    <message>
        <source>相机的图片目录中没有能读取的图片: %1</source>
        <translation>None of the images in the camera&apos;s image folder can be read: %1</translation>
    </message>
    <message>
        <source>没有这台相机</source>
        <translation>There is no such camera</translation>
    </message>
    <message>
        <source>相机没有打开</source>
        <translation>The camera is not open</translation>
    </message>
</context>
<context>
    <name>DesignerWindow</name>
    <message>
        <source>模型标定</source>
        <translation>Teach Model</translation>
    </message>
    <message>
        <source>1. 选择方案和模型</source>
        <translation>1. Choose solution and model</translation>
    </message>
    <message>
        <source>模型</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>该方案还没有模型,请先在模型管理中添加。</source>
        <translation>This solution has no models yet. Add one in the model manager first.</translation>
    </message>
    <message>
        <source>当前模板</source>
        <translation>Current template</translation>
    </message>
    <message>
        <source>2. 框选零件</source>
        <translation>2. Mark the part</translation>
    </message>
    <message>
        <source>打开图像...</source>
        <translation>Open Image...</translation>
    </message>
    <message>
        <source>在零件上拖出一个正方形:圆内的图像用于匹配,十字中心是发送给机器人的位置。拖动圆或按方向键可移动,拖动四角可改变大小;滚轮缩放,右键拖动平移。</source>
        <translation>Drag a square over the part: the image inside the circle is matched, and the centre of the cross is the position sent to the robot. Drag the circle or press the arrow keys to move it, drag a corner to resize it; the wheel zooms, dragging with the right button pans.</translation>
    </message>
    <message>
        <source>保存模板</source>
        <translation>Save Template</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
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
        <source>该模型还没有模板</source>
        <translation>This model has no template yet</translation>
    </message>
    <message>
        <source>未选择模型</source>
        <translation>No model chosen</translation>
    </message>
    <message>
        <source>中心 (%1, %2),边长 %3 像素。</source>
        <translation>Centre (%1, %2), side %3 pixels.</translation>
    </message>
    <message>
        <source>已保存为模型 %1 的模板。</source>
        <translation>Saved as the template of model %1.</translation>
    </message>
    <message>
        <source>打开图像</source>
        <translation>Open Image</translation>
    </message>
    <message>
        <source>图像 (%1)</source>
        <translation>Images (%1)</translation>
    </message>
    <message>
        <source>无法读取图像 %1。</source>
        <translation>Cannot read the image %1.</translation>
    </message>
    <message>
        <source>模型 %1 已有模板。替换后,角度和位置将以新模板为准。确定要替换吗?</source>
        <translation>Model %1 already has a template. After replacing it, angles and positions follow the new template. Replace it?</translation>
    </message>
    <message>
        <source>模板保存失败,模型保持不变。</source>
        <translation>The template could not be saved; the model is unchanged.</translation>
    </message>
    <message>
        <source>请先选择模型。</source>
        <translation>Choose a model first.</translation>
    </message>
    <message>
        <source>请先打开图像,并在零件上拖出一个正方形。</source>
        <translation>Open an image first and drag a square over the part.</translation>
    </message>
    <message>
        <source>正方形超出了图像范围。</source>
        <translation>The square reaches outside the image.</translation>
    </message>
    <message>
        <source>正方形太小,边长至少需要 %1 像素。</source>
        <translation>The square is too small: its side must be at least %1 pixels.</translation>
    </message>
    <message>
        <source>正方形太大,边长最多 %1 像素。</source>
        <translation>The square is too large: its side may be at most %1 pixels.</translation>
    </message>
    <message>
        <source>圆内是空白的,没有可供匹配的图案。</source>
        <translation>The circle is blank: there is no pattern to match.</translation>
    </message>
</context>
<context>
    <name>Inspector</name>
    <message>
        <source>定位成功</source>
        <translation>Part located</translation>
    </message>
    <message>
        <source>未找到工件</source>
        <translation>Part not found</translation>
    </message>
    <message>
        <source>图像为空或格式不支持</source>
        <translation>Image empty or format not supported</translation>
    </message>
    <message>
        <source>图像小于模板</source>
        <translation>Image smaller than the template</translation>
    </message>
    <message>
        <source>模板过小或缺少特征</source>
        <translation>Template too small or without features</translation>
    </message>
    <message>
        <source>工件超出图像边界</source>
        <translation>Part outside the image</translation>
    </message>
    <message>
        <source>无法确定工件方向</source>
        <translation>Part orientation not found</translation>
    </message>
    <message>
        <source>工件图案与模板不符</source>
        <translation>Part does not match the template</translation>
    </message>
    <message>
        <source>定位结果不稳定</source>
        <translation>Position not stable</translation>
    </message>
    <message>
        <source>检测引擎内部错误</source>
        <translation>Internal error of the detection engine</translation>
    </message>
    <message>
        <source>工件尺寸与模板不符</source>
        <translation>Part size does not match the template</translation>
    </message>
</context>
<context>
    <name>UserAccounts</name>
    <message>
        <source>用户名或密码错误。</source>
        <translation>Wrong user name or password.</translation>
    </message>
    <message>
        <source>没有执行此操作的权限。</source>
        <translation>You are not allowed to do this.</translation>
    </message>
    <message>
        <source>必须保留至少一名根管理员。</source>
        <translation>At least one root administrator must remain.</translation>
    </message>
    <message>
        <source>请输入用户名。</source>
        <translation>Enter a user name.</translation>
    </message>
    <message>
        <source>该用户名已存在。</source>
        <translation>This user name already exists.</translation>
    </message>
    <message>
        <source>请输入密码。</source>
        <translation>Enter a password.</translation>
    </message>
    <message>
        <source>该用户已不存在。</source>
        <translation>This user no longer exists.</translation>
    </message>
    <message>
        <source>用户文件 %1 已损坏或无法读取,任何人都无法登录。请从备份恢复该文件。</source>
        <translation>The user file %1 is damaged or unreadable, so nobody can log in. Restore the file from a backup.</translation>
    </message>
    <message>
        <source>用户文件 %1 保存失败,未作任何更改。</source>
        <translation>The user file %1 could not be saved; nothing was changed.</translation>
    </message>
</context>
<context>
    <name>UserManager</name>
    <message>
        <source>用户管理</source>
        <translation>User Manager</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>级别</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>添加用户</source>
        <translation>Add User</translation>
    </message>
    <message>
        <source>设置级别</source>
        <translation>Set Level</translation>
    </message>
    <message>
        <source>设置密码</source>
        <translation>Set Password</translation>
    </message>
    <message>
        <source>删除用户</source>
        <translation>Delete User</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>确定要删除用户 %1 吗?</source>
        <translation>Delete the user %1?</translation>
    </message>
</context>
</TS>
