// The translations as the station installs them: this test's folder is an installed station, and the
// languages are found in it as the main window and the programs find them.

#include "interfaces/iuserctrl.h"
#include "loader/dllloader.h"
#include "report/reportwindow.h"
#include "setupdialogs/qdevicemgrui.h"
#include "station/station.h"
#include "ui_cmainwin.h"
#include "vqbase/stationfolder.h"
#include "vqgui/language.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

/// While it lives, the translators of one of the station's language folders are installed.
class Language
{
public:
    explicit Language(const QString& name)
    {
        for (const QString& file : translationFiles(languageFolder(name))) {
            auto translator = std::make_unique<QTranslator>();
            // The application does not take ownership of a translator, so the installed ones are
            // kept in m_translators. One that fails to load or install is destroyed at the end of
            // its turn.
            if (translator->load(file) && QCoreApplication::installTranslator(translator.get()))
                m_translators.push_back(std::move(translator));
        }
    }
    ~Language()
    {
        // The translators are taken out while they still exist; the vector destroys them only
        // after this body. From then on new windows show their Chinese source texts again.
        for (const auto& translator : m_translators)
            QCoreApplication::removeTranslator(translator.get());
    }

private:
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

/// Builds a window and reads one of its captions.
using Caption = std::function<QString()>;

QString mainWindowCaption()
{
    // The form is built anew on each call, because its texts are looked up during setupUi. A
    // window kept from an earlier call would show the earlier language.
    QMainWindow window;
    Ui_CMainWin form;
    form.setupUi(&window);
    return form.actionSystem->text();
}

QString systemSettingsCaption()
{
    return QDeviceMgrUI().windowTitle();
}

QString firstLoginCaption()
{
    using Create = IUserCtrl* (*)();
    // The function is looked up by its plain name at run time, so the compiler cannot check its
    // type. Create must match what the module exports.
    const auto create =
        reinterpret_cast<Create>(QLibrary::resolve(libraryLocation("QStaffDeskd"), "UserCtrlCreate"));
    // A failure is returned as a text, which the comparison in the test then shows in place of the
    // caption.
    if (!create)
        return "no user module";
    const std::unique_ptr<IUserCtrl> users(create());
    // Declared after users, the window is destroyed before it, together with any dialog it owns.
    // The heading is searched among the window's children, so the dialog must have it as its
    // parent.
    QWidget mainWindow;
    users->showLogin(&mainWindow);
    const auto* heading = mainWindow.findChild<QLabel*>("m_heading");
    return heading ? heading->text() : "no login dialog";
}

QString reportCaption()
{
    return ReportWindow(resultDatabasePath()).windowTitle();
}

QString qtButtonCaption()
{
    // The text of a standard button comes from Qt itself and not from the station's sources.
    const QDialogButtonBox buttons(QDialogButtonBox::Yes);
    return buttons.button(QDialogButtonBox::Yes)->text();
}

} // namespace

Q_DECLARE_METATYPE(Caption)

class TestEnglish : public QObject
{
    Q_OBJECT

private slots:
    void captionsAreEnglish_data()
    {
        QTest::addColumn<Caption>("caption");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::newRow("main window form") << Caption(mainWindowCaption) << "系统配置"
                                          << "Settings";
        QTest::newRow("system settings dialog") << Caption(systemSettingsCaption) << "系统配置"
                                                << "System Settings";
        QTest::newRow("user module") << Caption(firstLoginCaption) << "创建根管理员"
                                     << "Create Root Administrator";
        QTest::newRow("report program") << Caption(reportCaption) << "检测结果查询"
                                        << "Inspection Results";
        // A model with a template is taught; "calibrated" is what the field-of-view calibration makes a
        // station.
        QTest::newRow("a taught model") << Caption([] { return calibrationText(true); }) << "已标定"
                                        << "Taught";
    }

    void captionsAreEnglish()
    {
        QFETCH(Caption, caption);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        // Chinese is the language of the sources, so it appears without any translator.
        QCOMPARE(caption(), chinese);
        {
            const Language translation("English");
            QCOMPARE(caption(), english);
        }
        // Chinese must return once the translators are gone, which also leaves the next row an
        // unchanged start.
        QCOMPARE(caption(), chinese);
    }

    void qtsOwnButtonsFollowTheLanguage()
    {
        {
            // Qt's own texts are English in its sources, so here Chinese is the language that
            // needs a translator. The inner block removes it before English is installed.
            const Language chinese("Chinese");
            QCOMPARE(qtButtonCaption(), "是(&Y)");
        }
        const Language english("English");
        QCOMPARE(qtButtonCaption(), "&Yes");
    }
};

// The captions are read from real widgets, which need the QApplication that this macro creates.
QTEST_MAIN(TestEnglish)
#include "tst_english.moc"
