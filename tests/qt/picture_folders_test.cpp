// picture_folders_test.cpp: the pictures of the current folder first, then the program's own.
#include "qtwindow/picture_folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt/in_folder.h"
#include "qt_target.h"

namespace dolmir {
namespace {

// Each case lays out a current folder and a program folder in temporary places, starts a target on
// them, and then compares the errors it raised and the two pictures it shows with the table. The
// cases show that a picture is looked for in the current folder first, and that the program's
// folder fills in only for a missing one. A second test checks the folder list the program gives
// itself.
TEST(QtPictureFolders, TheCurrentFolderComesFirstAndTheProgramsFolderFillsIn) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> here;  // pictures in the current folder
        bool damagedMagHere;
        bool programFolder;  // the program's folder holds both pictures
        std::vector<std::string> errors;
        const char* image1;
        const char* image2;
    };
    const Case cases[] = {
        {"both here", {"mag.bmp", "Var.bmp"}, false, false, {}, "250x350", "250x350"},
        {"none here", {}, false, true, {}, "250x350", "250x350"},
        {"one here", {"Var.bmp"}, false, true, {}, "250x350", "250x350"},
        {"damaged here", {"Var.bmp"}, true, true, {"Bitmap image is not valid"}, "empty", "empty"},
        {"nowhere", {}, false, false, {"Cannot open file mag.bmp"}, "empty", "empty"},
    };
    for (const Case& c : cases) {
        QTemporaryDir program;
        for (const char* p : {"mag.bmp", "Var.bmp"}) {
            if (c.programFolder)
                QFile::copy(QStringLiteral(DOLMIR_ASSETS_DIR "/") + p, program.filePath(p));
        }
        InFolder here(c.here);
        // A bad picture here is reported even though the program's folder has a good copy, and
        // then both images stay empty, Var.bmp's too. The file closes with this block, so its
        // bytes are written before the target starts.
        if (c.damagedMagHere) {
            QFile damaged(here.path() + "/mag.bmp");
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write("BM not a bitmap");
        }
        // The first folder does not exist, so the search has to pass over it and go on to the
        // second.
        QtTarget t({QDir(program.path()).filePath("missing"), program.path()});
        std::vector<std::string> errors;
        for (const ReplayEvent& e : t.takeEvents()) errors.push_back(e.text);
        EXPECT_EQ(errors, c.errors) << c.name;
        EXPECT_EQ(t.shownText(Ctl::Image1), c.image1) << c.name;
        EXPECT_EQ(t.shownText(Ctl::Image2), c.image2) << c.name;
    }
}

TEST(QtPictureFolders, TheProgramsFoldersLieBesideTheProgram) {
    const QStringList folders = programPictureFolders();
    // Stops the test here on a wrong count, since folders[0] is read below.
    ASSERT_EQ(folders.size(), 2);
    for (const QString& f : folders) EXPECT_TRUE(QDir::isAbsolutePath(f)) << f.toStdString();
    EXPECT_TRUE(folders[0].endsWith(QStringLiteral("/share/games/dolmir")));
}

}  // namespace
}  // namespace dolmir
