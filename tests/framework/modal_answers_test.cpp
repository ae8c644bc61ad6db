/*
 * Covers message boxes and file dialogs on both paths they can take. While a ScopedModalAnswers is
 * alive, MessageBox and FileDialog take their results from its queues and log what they were asked
 * to show. Without one, real Qt dialogs run and the tests answer them from a callback. The real
 * calls return only once the dialog is closed, so the callback has to be set up before the call
 * and has to close the dialog itself.
 */
#include "framework/windows/modal_answers.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>
#include <string>

namespace kmf {
namespace {

// Looks for a visible message box among the top-level widgets. A box with an owner is found too,
// since a dialog stays a window even when it has a parent.
bool anyMessageBoxOpen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w) && w->isVisible())
            return true;
    return false;
}

TEST(ModalAnswers, QueuedAnswersAreGivenInOrderAndWhatWasShownIsLogged)
{
    QWidget owner;
    ScopedModalAnswers answers;
    answers.queueMessageBox(IDCANCEL);
    answers.queueMessageBox(IDNO);

    EXPECT_EQ(MessageBox(&owner, "Do you want to save?", "Data has changed", MB_YESNOCANCEL | MB_ICONQUESTION),
              IDCANCEL);
    // The log keeps the text as the bytes passed in: \xB0 is a single byte and not UTF-8, and it
    // must come back unchanged.
    EXPECT_EQ(MessageBox(nullptr, "Line one\n line two \xB0", "Caption", MB_YESNO), IDNO);

    ASSERT_EQ(answers.messageBoxes().size(), 2u);
    const ShownMessageBox& first = answers.messageBoxes()[0];
    EXPECT_EQ(first.owner, &owner);
    EXPECT_EQ(first.text, "Do you want to save?");
    EXPECT_EQ(first.caption, "Data has changed");
    EXPECT_EQ(first.style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(first.answer, IDCANCEL);
    const ShownMessageBox& second = answers.messageBoxes()[1];
    EXPECT_EQ(second.owner, nullptr);
    EXPECT_EQ(second.text, "Line one\n line two \xB0");
    // Zero means that both queued answers were asked for; a leftover would point to a box that did
    // not come up.
    EXPECT_EQ(answers.unusedAnswers(), 0u);
    EXPECT_FALSE(anyMessageBoxOpen());
}

TEST(ModalAnswers, WithoutAQueuedAnswerTheFirstButtonAnswers)
{
    struct Case {
        unsigned style;
        int answer;
    };
    // The answer follows from the button bits alone. The icon bits mixed into some styles must not
    // change it, so MB_YESNO | MB_ICONSTOP still gives IDYES.
    const Case cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_YESNO | MB_ICONSTOP, IDYES},
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},
    };
    ScopedModalAnswers answers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.style), c.answer);
    }
    EXPECT_EQ(answers.messageBoxes().size(), std::size(cases));
    EXPECT_FALSE(anyMessageBoxOpen());
}

TEST(ModalAnswers, ScopesNestAndRestoreTheOuterOne)
{
    ScopedModalAnswers outer;
    {
        ScopedModalAnswers inner;
        inner.queueMessageBox(IDNO);
        EXPECT_EQ(MessageBox(nullptr, "inner", "c", MB_YESNO), IDNO);
        EXPECT_EQ(inner.messageBoxes().size(), 1u);
    }
    outer.queueMessageBox(IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "outer", "c", MB_OKCANCEL), IDCANCEL);
    // The box shown in the inner scope went to the inner log, so the outer log holds just the one
    // shown after that scope ended.
    ASSERT_EQ(outer.messageBoxes().size(), 1u);
    EXPECT_EQ(outer.messageBoxes()[0].text, "outer");
    EXPECT_EQ(ModalAnswers::installed(), &outer);
}

TEST(ModalAnswers, FileDialogPicksComeFromTheQueue)
{
    QWidget owner;
    ScopedModalAnswers answers;
    // A path stands for a pick and nullopt for a cancelled dialog.
    answers.queueFileDialog(std::string("/tmp/some where/chart.dat"));
    answers.queueFileDialog(std::nullopt);

    EXPECT_EQ(FileDialog(&owner, "File Open", "*.DAT", false), std::optional<std::string>("/tmp/some where/chart.dat"));
    EXPECT_EQ(FileDialog(&owner, "File Save As", ".DAT", true), std::nullopt);
    // Nothing queued: the pick is cancelled.
    EXPECT_EQ(FileDialog(nullptr, "File Open", "*.DAT", false), std::nullopt);

    // The call that found the queue empty is logged as well, hence three entries for two queued
    // answers.
    ASSERT_EQ(answers.fileDialogs().size(), 3u);
    EXPECT_EQ(answers.fileDialogs()[0].owner, &owner);
    EXPECT_EQ(answers.fileDialogs()[0].caption, "File Open");
    EXPECT_EQ(answers.fileDialogs()[0].initialFile, "*.DAT");
    EXPECT_FALSE(answers.fileDialogs()[0].save);
    EXPECT_TRUE(answers.fileDialogs()[1].save);
    EXPECT_EQ(answers.fileDialogs()[1].answer, std::nullopt);
}

TEST(RealMessageBox, ShowsTheButtonsAndIconOfItsStyleAndAnswersThePressedButton)
{
    struct Case {
        unsigned style;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton press;
        int answer;
    };
    // Between them the rows press Ok, Cancel, Yes and No and use the four icons, so the mapping is
    // checked both from style to box and from button back to answer.
    const Case cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, IDOK},
        {MB_OKCANCEL | MB_ICONSTOP, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Critical, QMessageBox::Cancel,
         IDCANCEL},
        {MB_YESNO | MB_ICONINFORMATION, QMessageBox::Yes | QMessageBox::No, QMessageBox::Information, QMessageBox::Yes,
         IDYES},
        {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Question, QMessageBox::No, IDNO},
    };
    QWidget owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // MessageBox does not return while the box is open, so the checks and the click run in
        // this callback during the call below.
        const auto answering = test::WhenModal<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.parentWidget(), &owner);
            EXPECT_EQ(box.standardButtons(), c.buttons);
            EXPECT_EQ(box.icon(), c.icon);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Input Error"));
            // The lone \xB0 byte passed in has to arrive as U+00B0. Decoding the text as UTF-8
            // would fail here, as that byte is not valid on its own.
            EXPECT_EQ(box.text(), QStringLiteral("Valid Floating Point\n Number Required \u00B0"));
            box.button(c.press)->click();
        });
        EXPECT_EQ(MessageBox(&owner, "Valid Floating Point\n Number Required \xB0", "Input Error", c.style), c.answer);
    }
}

TEST(RealMessageBox, TheFirstButtonIsTheDefault)
{
    struct Case {
        unsigned style;
        QMessageBox::StandardButton first;
    };
    const Case cases[] = {
        {MB_OK, QMessageBox::Ok},
        {MB_OKCANCEL, QMessageBox::Ok},
        {MB_YESNO, QMessageBox::Yes},
        {MB_YESNOCANCEL, QMessageBox::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const auto answering = test::WhenModal<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.defaultButton(), box.button(c.first));
            QTest::keyClick(&box, Qt::Key_Return);
        });
        // Return presses the default button, so this also holds DefaultAnswer to the button that
        // the real box favours.
        EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.style), DefaultAnswer(c.style));
    }
}

TEST(RealMessageBox, EscapeAnswersCancelWhereThereIsOne)
{
    struct Case {
        unsigned style;
        int answer;
    };
    // With OK as its only button a box takes Escape as OK, hence IDOK for MB_OK. Where Cancel is
    // present it gets the key, even beside Yes and No.
    const Case cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const auto answering =
            test::WhenModal<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.style), c.answer);
    }
}

TEST(RealFileDialog, ReturnsThePickedPathAsTheFileSystemNamesItOrNothingWhenCancelled)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Whatever the code page holds of them: the name is the file system's.
    for (const QString& name : {QStringLiteral("K\u00FCste.dat"), QStringLiteral("\u03A9mega.dat"),
                                QStringLiteral("\u0141\u00F3d\u017A/\u017Beglarstwo.dat")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        // Only the last name has a folder in it. For the others mkpath finds the directory already
        // there and still returns true.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        // An empty file is created because the returned path is checked against the disk at the
        // end of the pass.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();

        const auto answering = test::WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("File Open"));
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
            // The pattern goes in as *.DAT, and the filter has to offer the lower-case form.
            EXPECT_TRUE(dialog.nameFilters().join(' ').contains(QStringLiteral("*.dat")));
            // Typed into the name field, as a user would.
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(path);
            // accept() is protected in QFileDialog but public in QDialog, so the call goes through
            // the base class; as it is virtual, the override still runs.
            static_cast<QDialog&>(dialog).accept();  // QFileDialog checks the pick there
        });
        const std::optional<std::string> picked = FileDialog(nullptr, "File Open", "*.DAT", false);
        ASSERT_TRUE(picked.has_value());
        // Paths come back as UTF-8, unlike message box text, where \xB0 alone stands for a
        // character.
        EXPECT_EQ(*picked, path.toUtf8().toStdString());
        EXPECT_TRUE(std::filesystem::is_regular_file(*picked));
    }

    const auto answering = test::WhenModal<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        dialog.reject();
    });
    EXPECT_EQ(FileDialog(nullptr, "File Save As", ".DAT", true), std::nullopt);
}

TEST(RealFileDialog, FiltersMatchTheExtensionInEitherLetterCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Three names carry the extension in different letter cases. The last two must not be listed:
    // other.txt has another extension, and RTE has no dot, so it is a bare name.
    for (const char* name : {"upper.RTE", "lower.rte", "mixed.Rte", "other.txt", "RTE"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList shown;
    const auto answering = test::WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        // This needs Qt's own widget dialog, as a native one has no such model to find.
        auto* model = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // The model lists the folder in the background, and says when it has.
        QStringList loaded;
        // Connected before setDirectory, so that the signal for the folder cannot be missed.
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                         [&loaded](const QString& path) { loaded << path; });
        dialog.setDirectory(dir.path());
        // Another folder may be reported first, so the wait is for this path and not just for a
        // signal. It gives up after five seconds and prints the folders seen so far.
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.contains(dir.path()); }, 5000))
            << loaded.join(' ').toStdString();
        // Lets events still queued after the signal be handled before the rows are read.
        QCoreApplication::processEvents();
        const QModelIndex root = model->index(dir.path());
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, 0, root);
            // A file that fails the filter may stay in the model as a disabled row, so a row
            // counts as shown only when it is enabled.
            if (model->flags(index) & Qt::ItemIsEnabled)
                shown << index.data().toString();
        }
        dialog.reject();
    });
    EXPECT_EQ(FileDialog(nullptr, "File Open", "*.RTE", false), std::nullopt);
    // The row order is up to the model, so the names are sorted before they are compared.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"lower.rte", "mixed.Rte", "upper.RTE"}));
}

}  // namespace
}  // namespace kmf
