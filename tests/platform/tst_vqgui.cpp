/*
 * Tests input fields, message boxes and the list of translation files. A message box blocks the
 * code that opens it, so a BoxWatcher is set up first; it records the texts and lets a test look
 * at the box through whileOpen. The callbacks only store what they see in local variables, and the
 * checks follow once the box is closed.
 */
#include "support/boxwatcher.h"
#include "support/testfiles.h"
#include "vqgui/dialogs.h"
#include "vqgui/language.h"
#include "vqgui/numberfield.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(NumberRule)

class TestVqGui : public QObject
{
    Q_OBJECT

private slots:
    void fieldsGiveNumbersOrABox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<NumberRule>("rule");
        // An invalid QVariant stands for a refused text.
        QTest::addColumn<QVariant>("number");
        QTest::newRow("blanks around a number") << " -1.5 " << NumberRule::NonZero << QVariant(-1.5);
        QTest::newRow("empty may mean 0") << "" << NumberRule::EmptyIsZero << QVariant(0.0);
        QTest::newRow("empty is else refused") << "" << NumberRule::Any << QVariant();
        // The second character is the letter O. EmptyIsZero excuses an empty field, not an
        // unreadable one.
        QTest::newRow("a typing error") << "1O" << NumberRule::EmptyIsZero << QVariant();
        QTest::newRow("a comma is no separator of any kind") << "1,500" << NumberRule::Any << QVariant();
        QTest::newRow("not finite") << "inf" << NumberRule::Any << QVariant();
        QTest::newRow("zero") << "0.0" << NumberRule::NonZero << QVariant();
        QTest::newRow("negative") << "-1" << NumberRule::Positive << QVariant();
    }

    void fieldsGiveNumbersOrABox()
    {
        QFETCH(QString, text);
        QFETCH(NumberRule, rule);
        QFETCH(QVariant, number);
        BoxWatcher boxes;
        QLineEdit field(text);
        const auto read = readNumberField<double>(&field, "偏移：", rule);
        QCOMPARE(read ? QVariant(*read) : QVariant(), number);
        // A refusal gives exactly one box, which quotes the field's label without its colon; a
        // number that is read gives none.
        QCOMPARE(boxes.texts.filter("“偏移”").size(), read ? 0 : 1);
    }

    void spinBoxTakesWhatWasTypedOrGivesABox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::newRow("in the range") << "21" << 21;
        QTest::newRow("below it") << "0" << 7;
        QTest::newRow("empty") << "" << 7;
    }

    void spinBoxTakesWhatWasTypedOrGivesABox()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        BoxWatcher boxes;
        QSpinBox field;
        field.setRange(1, 360);
        field.setSuffix(" days");
        field.setValue(7);
        field.setKeyboardTracking(false); // so that only taking the text changes the value
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClicks(&field, typed);

        const bool taken = takeSpinBoxText(&field, "Keep for:");
        QCOMPARE(field.value(), value);
        // 7 is the value before typing and so marks a refusal. A row whose text is accepted
        // therefore has to use another number.
        QCOMPARE(taken, value != 7);
        QCOMPARE(boxes.texts, taken ? QStringList() : QStringList("“Keep for”须在1到360之间,未保存。"));
    }

    void boxWrapsALongWord()
    {
        BoxWatcher boxes;
        int lines = 0;
        bool onScreen = false;
        boxes.whileOpen = [&](QMessageBox& box) {
            const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
            // The height of the label in lines of its font tells whether the text was wrapped.
            lines = label->height() / label->fontMetrics().lineSpacing();
            onScreen = box.screen()->availableGeometry().contains(box.frameGeometry());
        };
        // The 300 letters contain no blank, so ordinary wrapping between words would leave them on
        // a single line wider than the screen.
        const QString text = QString(300, 'W') + " 添加失败";
        showNotice(nullptr, QMessageBox::Warning, text);
        QVERIFY(onScreen);
        QVERIFY2(lines > 3, qPrintable(QString::number(lines)));
        // The recorded text equals the given one, without any marks added for wrapping.
        QCOMPARE(boxes.texts, QStringList(text));
    }

    void boxBreaksALongWordBetweenLettersOnly()
    {
        BoxWatcher boxes;
        QString shown;
        boxes.whileOpen = [&](QMessageBox& box) {
            shown = box.findChild<QLabel*>("qt_msgbox_label")->text();
        };
        const QString accented = QString("e\u0301").repeated(30);
        showNotice(nullptr, QMessageBox::Warning, accented);
        // Thirty letters, each an "e" with a combining accent, have 29 gaps, and each gap gets one
        // zero-width space. The second count shows that no accent was parted from its letter.
        QCOMPARE(shown.count(QChar(0x200b)), 29);
        QCOMPARE(shown.count(QString("e\u0301")), 30);
    }

    void boxTextIsCopiedAsGiven()
    {
        BoxWatcher boxes;
        QString copied;
        boxes.whileOpen = [&](QMessageBox& box) {
            auto* label = box.findChild<QLabel*>("qt_msgbox_label");
            // Selects the text as displayed, with the break marks in it. The copy must come out
            // without them, or a copied path would not match the file.
            label->setSelection(0, label->text().size());
            QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
        };
        const QString text = "无法读取图像:/media/usb/calibration_of_station_1.png";
        showNotice(nullptr, QMessageBox::Warning, text);
        QCOMPARE(copied, text);
    }

    void translationFilesOfSubFoldersComeFirst()
    {
        const QTemporaryDir folder;
        for (const char* file : {"b.qm", "a.qm", "z/inner.qm", "readme.txt", "upper.QM"})
            writeFile(folder.filePath(file), "");
        // The subfolder's file comes first although "z" sorts last, and the others follow by name.
        // "upper.QM" is left out like the text file, as the case of the suffix counts.
        QCOMPARE(
            translationFiles(folder.path()),
            QStringList({folder.filePath("z/inner.qm"), folder.filePath("a.qm"), folder.filePath("b.qm")}));
    }
};

QTEST_MAIN(TestVqGui)
#include "tst_vqgui.moc"
