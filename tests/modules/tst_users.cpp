/*
 * Tests the user accounts at two levels: directly through UserAccounts, and through the module's
 * IUserCtrl, whose forms are found and operated as children of a main window. The tests share one
 * user file: initTestCase builds it once, and init writes its bytes back before each test, so a
 * comparison with m_staff shows whether an operation saved anything. Operations that take a
 * password reply through a callback, and await turns that into a plain return value. The
 * executable also plays a second part: given a certain argument, main runs no tests but starts
 * logins and ends, which one test observes from outside as a child process.
 */
#include "interfaces/iuserctrl.h"
#include "loader/dllloader.h"
#include "support/boxwatcher.h"
#include "support/testfiles.h"
#include "users/useraccounts.h"
#include "vqbase/stationfolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

using Outcome = UserAccounts::Outcome;

// An upper bound and not a delay: each wait that uses it ends as soon as the reply is there.
constexpr int kPatienceMs = 60'000;

/// "root-secret", hashed with the most cost that a user file may ask for: a match takes seconds.
constexpr char kCostliestHash[] =
    "$argon2id$v=19$m=262144,t=24,p=1$FXsW10kEThsfldaCnnNzmQ$dazGmCwPaT8ko+TyyrJsDb2qWd/AgTsmk6Dkidd9Jgs";
/// Enough of those logins to take a minute, where a program must end in seconds.
constexpr int kCostliestLogins = 16;
// Covers the whole life of the child process. It must stay well below the time that all the costly
// logins would take, or the test could no longer tell ending at once from waiting.
constexpr int kEndPatienceMs = 10'000;
constexpr char kLoginThenEndArgument[] = "--login-then-end";

QString userFile()
{
    return stationPath(kUserFile);
}

/// Calls an operation that takes a password, and waits for its reply.
template <class Operation, class... Arguments>
Outcome await(UserAccounts& accounts, Operation operation, Arguments... arguments)
{
    // The callback refers to this local loop, so await may not return before the reply has come.
    QEventLoop loop;
    (accounts.*operation)(arguments..., [&loop](Outcome outcome) { loop.exit(outcome); });
    // The outcome travels as the loop's exit code. An exit() before exec() has no effect, so an
    // operation has to reply from the event loop; a reply from within the call itself would leave
    // this waiting for good.
    return static_cast<Outcome>(loop.exec());
}

Outcome login(UserAccounts& accounts, const QString& name, const QString& password)
{
    return await(accounts, &UserAccounts::login, name, password);
}

/// The module's object, as the main window holds it.
struct Station
{
    // Declared before users and therefore destroyed after it. Tests that want the other order
    // reset the pointers themselves.
    std::unique_ptr<QWidget> mainWindow = std::make_unique<QWidget>();
    // The factory is looked up by name at run time, so the compiler cannot check that this cast
    // matches its real signature. The object it returns belongs to this pointer.
    std::unique_ptr<IUserCtrl> users{reinterpret_cast<IUserCtrl* (*)()>(
        QLibrary::resolve(libraryLocation("QStaffDeskd"), "UserCtrlCreate"))()};
    // What the module announced, in order, as "name/level/state": a login of admin adds
    // "admin/5/0", a logout "/0/1".
    QStringList reports;

    Station()
    {
        // The connection holds the address of this Station, so a Station has to stay where it was
        // constructed.
        QObject::connect(users.get(), &IUserCtrl::sgCurrentUserInfo,
                         [this](QString name, int level, int state) {
                             reports += QString("%1/%2/%3").arg(name).arg(level).arg(state);
                         });
        mainWindow->show();
    }

    /// Null unless such a window is open.
    QWidget* window(const char* name) const
    {
        // A form that was closed can still exist as a child, so a match by name is not enough; the
        // first visible one counts.
        const auto found = mainWindow->findChildren<QWidget*>(name);
        const auto open = std::find_if(found.begin(), found.end(), std::mem_fn(&QWidget::isVisible));
        return open == found.end() ? nullptr : *open;
    }

    static void click(QWidget* window, const char* button)
    {
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    }

    /// Types into the open form's fields and confirms it. Gives the message that it then shows.
    QString submit(const QMap<QString, QString>& entries) const
    {
        QWidget* form = window("AccountDialog");
        // The keys are object names of the fields. A field that is not named keeps its text, so a
        // second submit to the same form can leave out the name typed before.
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            auto* field = form->findChild<QLineEdit*>(entry.key());
            field->clear();
            QTest::keyClicks(field, entry.value());
        }
        click(form, "m_pbOk");
        // Being enabled again is the sign that the form has its answer, which relies on the form
        // being disabled while a password is hashed. An input refused at once never disables it,
        // and the wait ends immediately. After a success the message is empty, and the closed form
        // must still exist to be read.
        return QTest::qWaitFor([form] { return form->isEnabled(); }, kPatienceMs) ? message(form)
                                                                                  : "no reply";
    }

    static QString message(QWidget* form) { return form->findChild<QLabel*>("m_message")->text(); }

    // Works only for users whose password follows the "<name>-secret" pattern. Gives an empty text
    // on success, else the form's message.
    QString login(const QString& name) const
    {
        users->showLogin(mainWindow.get());
        return submit({{"m_name", name}, {"m_password", name + "-secret"}});
    }

    QWidget* manage(const QString& name) const
    {
        users->showUserManager(mainWindow.get());
        auto* list = mainWindow->findChild<QTreeWidget*>();
        // The manager's buttons act on the current entry, so the user has to be selected before
        // one is clicked.
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
        return window("UserManager");
    }
};

} // namespace

class TestUsers : public QObject
{
    Q_OBJECT

    /// Holds "root", "admin" and "op", whose passwords are "<name>-secret".
    QByteArray m_staff;

private slots:
    void initTestCase()
    {
        resetStationFolder();
        // rmdir() removes only an empty folder. With it gone, saving the first user has to create
        // it.
        QDir().rmdir(stationPath("user"));
        UserAccounts accounts;
        // This also logs the new root in, which gives the two addUser calls below their right.
        QCOMPARE(await(accounts, &UserAccounts::createFirstRoot, "root", "root-secret"), Outcome::Done);
        QCOMPARE(await(accounts, &UserAccounts::addUser, "admin", 5, "admin-secret"), Outcome::Done);
        // The blanks are part of the test data: the user is stored as "op", the name by which the
        // other tests log in.
        QCOMPARE(await(accounts, &UserAccounts::addUser, " op ", 4, "op-secret"), Outcome::Done);
        m_staff = readFile(userFile());
    }

    void init()
    {
        resetStationFolder();
        writeFile(userFile(), m_staff);
    }

    void passwordsAreStoredAsHashesForTheOwnerAlone()
    {
        UserAccounts accounts;
        QCOMPARE(login(accounts, "admin", "admin-secret"), Outcome::Done);
        QCOMPARE(await(accounts, &UserAccounts::setPassword, "op", "新 secret"), Outcome::Done);

        // The old passwords and the new one all contain "secret", so a single search covers them.
        QVERIFY(!readFile(userFile()).contains("secret"));
        QCOMPARE(readFile(userFile()).count("$argon2id$"), 3);
        QVERIFY(!(QFile::permissions(userFile()) & (QFile::ReadGroup | QFile::ReadOther)));

        // A second object has to read the file, so the checks below see what was saved and not
        // what the first one remembers.
        UserAccounts restarted;
        QCOMPARE(login(restarted, "op", "op-secret"), Outcome::WrongNameOrPassword);
        QCOMPARE(login(restarted, "op", ""), Outcome::WrongNameOrPassword);
        // An unknown name gets the same outcome as a wrong password, so the reply does not tell
        // which names exist.
        QCOMPARE(login(restarted, "nobody", ""), Outcome::WrongNameOrPassword);
        QCOMPARE(restarted.currentUser().level, 0);
        // Names match whatever their case, while currentUser() gives the stored spelling.
        QCOMPARE(login(restarted, "OP", "新 secret"), Outcome::Done);
        QCOMPARE(restarted.currentUser().name, "op");
        QCOMPARE(restarted.currentUser().level, 4);
    }

    void rightsAreChecked_data()
    {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("level");
        QTest::addColumn<Outcome>("outcome");
        const auto row = [](const char* actor, const char* operation, const char* name, int level,
                            Outcome outcome) {
            QTest::addRow("'%s' %s '%s' %d", actor, operation, name, level)
                << actor << operation << name << level << outcome;
        };
        // An empty actor means that nobody logs in.
        row("", "add", "new", 4, Outcome::NotAllowed);
        row("", "first", "new", 9, Outcome::NotAllowed);
        row("op", "add", "new", 4, Outcome::NotAllowed);
        row("op", "level", "op", 5, Outcome::NotAllowed);
        // An administrator of level 5 may hand out its own level but not the 9 of a root.
        row("admin", "add", "new", 5, Outcome::Done);
        row("admin", "add", "new", 9, Outcome::NotAllowed);
        row("admin", "add", "Root", 4, Outcome::NameTaken);
        row("admin", "add", "  ", 4, Outcome::EmptyName);
        row("admin", "level", "op", 5, Outcome::Done);
        row("admin", "level", "admin", 9, Outcome::NotAllowed);
        row("admin", "level", "root", 4, Outcome::NotAllowed);
        row("admin", "password", "root", 0, Outcome::NotAllowed);
        row("admin", "remove", "root", 0, Outcome::NotAllowed);
        row("admin", "remove", "op", 0, Outcome::Done);
        row("admin", "remove", "gone", 0, Outcome::UnknownUser);
        // 7 is below root's own 9 and is still refused, so being lower is not enough for a level
        // to be accepted.
        row("root", "level", "op", 7, Outcome::NotAllowed);
        // The last user of level 9 can be neither lowered nor removed. The file would otherwise
        // hold no root, which the "no root" row below counts as damage.
        row("root", "level", "root", 5, Outcome::LastRoot);
        row("root", "remove", "root", 0, Outcome::LastRoot);
    }

    void rightsAreChecked()
    {
        QFETCH(QString, actor);
        QFETCH(QString, operation);
        QFETCH(QString, name);
        QFETCH(int, level);
        QFETCH(Outcome, outcome);
        UserAccounts accounts;
        if (!actor.isEmpty())
            QCOMPARE(login(accounts, actor, actor + "-secret"), Outcome::Done);

        // Only the operations that hash a password reply later and need await; setLevel and
        // removeUser return their outcome directly. The level of 0 in the "password" and "remove"
        // rows is unused.
        const QMap<QString, std::function<Outcome()>> operations = {
            {"first", [&] { return await(accounts, &UserAccounts::createFirstRoot, name, "x"); }},
            {"add", [&] { return await(accounts, &UserAccounts::addUser, name, level, "x"); }},
            {"password", [&] { return await(accounts, &UserAccounts::setPassword, name, "x"); }},
            {"level", [&] { return accounts.setLevel(name, level); }},
            {"remove", [&] { return accounts.removeUser(name); }}};
        QCOMPARE(operations[operation](), outcome);
        // The file must change exactly when the outcome is Done, so a refused operation may not
        // even rewrite it differently.
        QCOMPARE(readFile(userFile()) != m_staff, outcome == Outcome::Done);
    }

    void aRightThatEndsDuringTheHashingNoLongerCounts()
    {
        UserAccounts accounts;
        QCOMPARE(login(accounts, "root", "root-secret"), Outcome::Done);
        std::optional<Outcome> outcome;
        accounts.addUser("late", 9, "x", [&outcome](Outcome replied) { outcome = replied; });
        // The event loop has not run since addUser was called, so the request was made with root's
        // right and its reply is still to come. The right therefore has to be checked again once
        // the hash is ready.
        accounts.logout();
        QTRY_VERIFY_WITH_TIMEOUT(outcome, kPatienceMs);
        QVERIFY(outcome == Outcome::NotAllowed);
    }

    void aFirstRootThatCannotBeSavedIsNotLoggedIn()
    {
        QDir(stationPath("user")).removeRecursively();
        // A plain file takes the place of the folder, so nothing can be created below it. Unlike
        // missing permissions, this also stops a privileged account.
        writeFile(stationPath("user"), "no folder");
        UserAccounts accounts;
        QCOMPARE(await(accounts, &UserAccounts::createFirstRoot, "root", "x"), Outcome::NotSaved);
        QCOMPARE(accounts.currentUser().level, 0);
    }

    void aDamagedFileRefusesEveryoneAndIsLeftAlone_data()
    {
        // Replaces every occurrence. Were the text no longer in the file, the content would stay
        // good, root's login would succeed and the row would fail instead of passing unnoticed.
        const auto changed = [this](const char* from, const char* to) {
            return QByteArray(m_staff).replace(from, to);
        };
        QTest::addColumn<QByteArray>("content");
        // A null array marks the file that cannot be read, as opposed to the next row's empty but
        // non-null content.
        QTest::newRow("unreadable") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("no users") << QByteArray("[]");
        QTest::newRow("cut off") << m_staff.chopped(20);
        QTest::newRow("unknown level") << changed("\"level\": 4", "\"level\": 10");
        QTest::newRow("no root") << changed("\"level\": 9", "\"level\": 5");
        // "Admin" and the existing "admin" are one name, as case does not count.
        QTest::newRow("one name twice") << changed("\"op\"", "\"Admin\"");
        QTest::newRow("no hash") << changed("$argon2id$", "");
        // The stored hashes use m=32768 and t=3, and nine times that is 294912 and 27.
        // kCostliestHash has eight times both, 262144 and 24, and is accepted, so the limit lies
        // between eight and nine.
        QTest::newRow("hash of nine times the memory") << changed("m=32768,", "m=294912,");
        QTest::newRow("hash of nine times the passes") << changed(",t=3,", ",t=27,");
    }

    void aDamagedFileRefusesEveryoneAndIsLeftAlone()
    {
        QFETCH(QByteArray, content);
        content.isNull() ? blockFile(userFile()) : writeFile(userFile(), content);
        UserAccounts accounts;
        QCOMPARE(login(accounts, "root", "root-secret"), Outcome::FileDamaged);
        QCOMPARE(await(accounts, &UserAccounts::createFirstRoot, "intruder", "x"), Outcome::FileDamaged);
        QCOMPARE(readFile(userFile()), content);
        // The pattern would also match a copy such as "users.json.bad", so neither a copy nor a
        // leftover of a write may appear.
        QCOMPARE(QDir(stationPath("user")).entryList({"users*"}), QStringList{"users.json"});

        Station station;
        station.users->showLogin(station.mainWindow.get());
        QWidget* form = station.window("AccountDialog");
        // The ordinary login form has to open. Offering to create a first root here would treat a
        // damaged file as one without users.
        QCOMPARE(form->windowTitle(), "用户登录");
        QVERIFY(Station::message(form).contains("已损坏"));
    }

    void theFirstLoginCreatesTheRootAdministrator()
    {
        // Takes away the file that init has just written, so the station has no users.
        resetStationFolder();
        Station station;
        QVERIFY(station.users->canLogin());
        station.users->showLogin(station.mainWindow.get());
        // The form stays open after a refusal and keeps the name, so the later calls type only the
        // passwords.
        QCOMPARE(station.submit({{"m_name", "ann"}}), "请输入密码。");
        QCOMPARE(station.submit({{"m_password", "ann-secret"}, {"m_repeat", "ann-secrte"}}),
                 "两次输入的密码不一致。");
        QVERIFY(!QFile::exists(userFile()));
        QCOMPARE(station.submit({{"m_password", "ann-secret"}, {"m_repeat", "ann-secret"}}), "");
        QVERIFY(!station.window("AccountDialog"));
        QVERIFY(!station.users->canLogin());

        station.users->logout();
        QCOMPARE(station.login("bob"), "用户名或密码错误。");
        QCOMPARE(station.login("ann"), "");
        // Bob's failed login reports nothing, so "/0/1" stands for the logout alone.
        QCOMPARE(station.reports, QStringList({"ann/9/0", "/0/1", "ann/9/0"}));
        // The closed form is still a child of the main window, so the password must have been
        // wiped from its field.
        QCOMPARE(station.mainWindow->findChild<QLineEdit*>("m_password")->text(), "");
    }

    void theManagerChangesUsers()
    {
        Station station;
        station.login("admin");
        QWidget* manager = station.manage("root");
        QVERIFY(!manager->findChild<QPushButton*>("m_pbPassword")->isEnabled());

        Station::click(manager, "m_pbAdd");
        auto* levels = manager->findChild<QComboBox*>();
        // Levels 4 and 5, the ones that an administrator may grant.
        QCOMPARE(levels->count(), 2);
        levels->setCurrentText("管理员");
        // Arrives while a level is already chosen. Translating the form again must not lose that
        // choice, which "eve/5/0" proves at the end.
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(station.window("AccountDialog"), &languageChange);
        QCOMPARE(station.submit({{"m_name", "eve"}, {"m_password", "first"}, {"m_repeat", "first"}}), "");
        // Moves eve to the password pattern that Station::login types.
        Station::click(station.manage("eve"), "m_pbPassword");
        QCOMPARE(station.submit({{"m_password", "eve-secret"}, {"m_repeat", "eve-secret"}}), "");

        BoxWatcher boxes(QMessageBox::No);
        Station::click(station.manage("eve"), "m_pbRemove");
        boxes.answer = QMessageBox::Yes;
        Station::click(station.manage("op"), "m_pbRemove");
        // Root, admin, op and eve make four. The answer No kept eve and Yes removed op, which
        // leaves three.
        QCOMPARE(manager->findChild<QTreeWidget*>()->topLevelItemCount(), 3);

        QCOMPARE(station.login("op"), "用户名或密码错误。");
        QCOMPARE(station.login("eve"), "");
        // Op's refused login leaves admin logged in, and the change from admin to eve reports no
        // logout in between.
        QCOMPARE(station.reports, QStringList({"admin/5/0", "eve/5/0"}));
    }

    void theManagerClosesWhenTheRightEnds_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("report");
        QTest::newRow("own level lowered") << "m_pbLevel"
                                           << "admin/4/0";
        QTest::newRow("own user removed") << "m_pbRemove"
                                          << "/0/1";
        QTest::newRow("logout with a form open") << "m_pbAdd"
                                                 << "/0/1";
    }

    void theManagerClosesWhenTheRightEnds()
    {
        QFETCH(QString, button);
        Station station;
        BoxWatcher boxes;
        station.login("admin");
        QWidget* manager = station.manage("admin");
        Station::click(manager, qPrintable(button));
        if (button == "m_pbLevel") {
            manager->findChild<QComboBox*>()->setCurrentText("操作员");
            station.submit({});
        } else if (button == "m_pbAdd") {
            station.users->logout();
        }

        // One report for the login and one for the end of the right, with no repeats.
        QCOMPARE(station.reports.size(), 2);
        QTEST(station.reports.last(), "report");
        // Without the right, asking for the manager again must open nothing either.
        station.users->showUserManager(station.mainWindow.get());
        QVERIFY(!station.window("UserManager") && !station.window("AccountDialog"));
    }

    void theProgramEndsWithoutWaitingForTheHashing()
    {
        writeFile(
            userFile(),
            QString(R"([{"name": "root", "level": 9, "passwordHash": "%1"}])").arg(kCostliestHash).toUtf8());
        // Starts this same executable, since the end of a whole process is what counts here. A
        // crash on the way out fails the check of the exit status.
        QProcess program;
        program.start(QCoreApplication::applicationFilePath(), {kLoginThenEndArgument});
        QVERIFY(program.waitForFinished(kEndPatienceMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), EXIT_SUCCESS);
    }

    void eitherOwnerMayEndFirst_data()
    {
        QTest::addColumn<bool>("moduleFirst");
        QTest::newRow("module") << true;
        QTest::newRow("main window") << false;
    }

    void eitherOwnerMayEndFirst()
    {
        QFETCH(bool, moduleFirst);
        Station station;
        station.login("root");
        // Becomes null when the manager is deleted, by whichever owner.
        const QPointer manager = station.manage("op");

        // At the worst moment: with a question open, and a login under way.
        whenModalOpens([&](QWidget&) {
            station.users->showLogin(station.mainWindow.get());
            Station::click(station.window("AccountDialog"), "m_pbOk");
            moduleFirst ? station.users.reset() : station.mainWindow.reset();
        });
        // The callback above runs while this click is still being handled, so the code that asked
        // the question resumes after its owner is gone.
        manager->findChild<QPushButton*>("m_pbRemove")->click();
        QVERIFY(!manager);
        // Ending the module leaves just the main window; ending the main window takes the forms
        // with it.
        QCOMPARE(QApplication::topLevelWidgets().size(), moduleFirst ? 1 : 0);
        QCOMPARE(readFile(userFile()), m_staff);

        // The module outlives its window and must be able to serve a new one, despite the login
        // that was cut off.
        if (!moduleFirst) {
            station.mainWindow = std::make_unique<QWidget>();
            QCOMPARE(station.login("op"), "");
        }
    }
};

/// Asks for the logins and ends at once, as a station stopped during a login does. Fails when the user file
/// is refused, as then no login would hash at all.
int loginThenEnd()
{
    auto accounts = std::make_unique<UserAccounts>();
    if (!readUserFile())
        return EXIT_FAILURE;
    for (int attempt = 0; attempt < kCostliestLogins; ++attempt)
        accounts->login("root", "root-secret", [](Outcome) {});
    // Destroys the accounts with logins still outstanding. Neither this nor the end of the process
    // may wait for the hashes.
    accounts.reset();
    return EXIT_SUCCESS;
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // value(1) is an empty string when there is no argument, so an ordinary run goes on to the
    // tests.
    if (QCoreApplication::arguments().value(1) == kLoginThenEndArgument)
        return loginThenEnd();
    TestUsers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_users.moc"
