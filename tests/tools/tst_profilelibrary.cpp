/*
 * Exercises the profile library engine directly on profile trees built per test.
 * ConvertProfilesDirectory walks a source folder and writes each .gtp profile as .vkp into a
 * mirrored target tree, repairing preset picture paths through the old-path table and a cut at
 * System/. Along the way it fills the unreadable, copiedAside and notWritten lists that
 * ConvertReport turns into text. SearchMissingPresetsDirectory appends pictures that do not exist
 * to a list, which WriteMissingPresetsList sorts and writes to the file MissingPresetsListFile
 * names in the working folder. Both walks pass over hidden entries and links to folders.
 */
#include "tests/tools/profiletree.h"
#include "tools/engine/profilelibrary.h"

#include <QSet>

// Converting a tree of old profiles, repairing their preset pictures, setting unreadable ones aside
// and listing missing pictures.
class TestProfileLibrary : public QObject
{
    Q_OBJECT

private slots:
    // The source mixes what the walk must convert with what it must pass over: .gtp in either
    // letter case, a profile already in .vkp, a text file, hidden files and folders, and an empty
    // folder.
    void conversionMirrorsTheTreeBesideIt()
    {
        CProfileTree tree;
        tree.Profile("Profiles/Acme/Spot.gtp", {"System/Presets/Undef.png"});
        tree.Profile("Profiles/Other/Spot.GTP", {"System\\Gobos\\GOBO08.png"});
        tree.Profile("Profiles/Acme/Current.vkp", {});
        tree.Write("Profiles/Acme/notes.txt", "notes");
        tree.Profile("Profiles/Acme/.Hidden.gtp", {});
        tree.Profile("Profiles/.cache/Cached.gtp", {});
        QVERIFY(QDir().mkpath(tree.Path("Profiles/Empty")));

        CProfileLibrary library;
        library.ConvertProfilesDirectory(tree.Path("Profiles"), tree.Path("Profiles_conv"));

        QDir out(tree.Path("Profiles_conv"));
        // Listed with hidden entries included, so a copied .cache or .Hidden file would show; the
        // empty folder is mirrored even with nothing in it.
        QCOMPARE(out.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                 QStringList({"Acme", "Empty", "Other"}));
        // Only the converted Spot.gtp lands here: Current.vkp and notes.txt are not carried over.
        QCOMPARE(QDir(out.filePath("Acme")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"Spot.vkp"}));
        QCOMPARE(QDir(out.filePath("Other")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"Spot.vkp"}));
        // The converted profiles open as the program opens any profile, pictures repaired.
        QCOMPARE(tree.Pictures("Profiles_conv/Acme/Spot.vkp"), QStringList({"System/Presets/Undef.png"}));
        // The old key System\Gobos\GOBO08.png is replaced by its current picture, written with
        // forward slashes.
        QCOMPARE(tree.Pictures("Profiles_conv/Other/Spot.vkp"), QStringList({"System/Gobos/Gobo0008.png"}));
        // With nothing failing, all three lists stay empty and the report is the empty string.
        QVERIFY(library.unreadable.isEmpty());
        QVERIFY(library.notWritten.isEmpty());
        QVERIFY(library.ConvertReport().isEmpty());
    }

    void pictureRepair_data()
    {
        // Each row gives a preset picture as stored in the old profile and the path expected after
        // conversion.
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("converted");
        QTest::newRow("existing") << "System/Presets/Undef.png"
                                  << "System/Presets/Undef.png";
        QTest::newRow("empty") << ""
                               << "";
        // An absolute path is cut to its part from System/ on, whether or not the result exists.
        QTest::newRow("absolute, cut to an existing picture")
            << "/home/other/GT/System/Gobos/Classic/Classic0001.png"
            << "System/Gobos/Classic/Classic0001.png";
        QTest::newRow("absolute, cut even though still missing")
            << "C:/Program Files/GT/System/Gobos/Lost.png"
            << "System/Gobos/Lost.png";
        // A backslash key of the old table is replaced by its current path.
        QTest::newRow("old path of the table") << "System\\Gobos\\1.png"
                                               << "System/Gobos/Classic/Classic0001.png";
        // A path that already starts with System/ is kept whole, even with another System/ inside
        // it.
        QTest::newRow("starting with System/ is never cut") << "System/Old/System/Presets/Undef.png"
                                                            << "System/Old/System/Presets/Undef.png";
        QTest::newRow("unknown missing path stays") << "Pictures/Lost.png"
                                                    << "Pictures/Lost.png";
        // A backslashed absolute path is neither cut nor found in the table, so it stays as
        // written.
        QTest::newRow("backslashes of another machine are no key") << "C:\\GT\\System\\Gobos\\1.png"
                                                                   << "C:\\GT\\System\\Gobos\\1.png";
        // Table keys match letter case, so gobos in lower case finds nothing.
        QTest::newRow("letter case is part of the key") << "System\\gobos\\1.png"
                                                        << "System\\gobos\\1.png";
    }

    void pictureRepair()
    {
        QFETCH(QString, picture);
        QFETCH(QString, converted);
        CProfileTree tree;
        // The second preset list is repaired like the first.
        tree.Profile("Profiles/Spot.gtp", {picture}, {picture});
        CProfileLibrary library;
        library.ConvertProfilesDirectory(tree.Path("Profiles"), tree.Path("Profiles_conv"));
        // Both preset lists of the converted profile carry the repaired picture.
        QCOMPARE(tree.Pictures("Profiles_conv/Spot.vkp"), QStringList({converted, converted}));
    }

    void unreadableProfilesAreSetAside()
    {
        CProfileTree tree;
        // The profiles sit under Library/Profiles, so a copy aside keeps the path below Profiles/
        // and goes under BadProfiles/ at the tree's root.
        tree.Write("Library/Profiles/Acme/Broken.gtp", "not a profile");
        tree.Write("Library/Profiles/Acme/Kept.gtp", "damaged again");
        // An earlier copy of Kept.gtp already waits under BadProfiles/.
        tree.Write("BadProfiles/Acme/Kept.gtp", "first copy");
        tree.Profile("Library/Profiles/Acme/Good.gtp", {});

        CProfileLibrary library;
        library.ConvertProfilesDirectory(tree.Path("Library/Profiles"), tree.Path("Library/Profiles_conv"));

        // Under the working folder, whatever folder the tree was chosen in.
        QCOMPARE(tree.Read("BadProfiles/Acme/Broken.gtp"), QByteArray("not a profile"));
        // An earlier copy is never overwritten.
        QCOMPARE(tree.Read("BadProfiles/Acme/Kept.gtp"), QByteArray("first copy"));
        // An unreadable profile yields no .vkp, while the readable one beside it is still
        // converted.
        QVERIFY(!QFileInfo::exists(tree.Path("Library/Profiles_conv/Acme/Broken.vkp")));
        QVERIFY(QFileInfo::exists(tree.Path("Library/Profiles_conv/Acme/Good.vkp")));
        QCOMPARE(library.unreadable.size(), 2);
        // Kept.gtp counts as copied aside though its earlier copy was left in place, so both lists
        // hold two entries.
        QCOMPARE(library.copiedAside.size(), 2);
        // The report states the two counts on consecutive lines and names each unreadable file by
        // its full path.
        QVERIFY(library.ConvertReport().contains(
            "Profiles that could not be read: 2\nCopied under BadProfiles/: 2\n"));
        QVERIFY(library.ConvertReport().contains(tree.Path("Library/Profiles/Acme/Broken.gtp")));
    }

    // The copy under BadProfiles/ is saved as any file is: cut short (the file size limit stops it
    // half-way), it leaves nothing there and is reported as not written; whole, it is the unreadable
    // file byte for byte.
    void interruptedCopyAsideLeavesNothing()
    {
        CProfileTree tree;
        // Several blocks of the copy.
        const QByteArray broken = PatternBytes(200 * 1024);
        tree.Write("Profiles/Acme/Broken.gtp", broken);
        {
            // The 64 KiB limit stops the 200 KiB copy part-way; it lasts until the closing brace,
            // so the second run below is unlimited.
            CFileSizeLimit limit(64 * 1024);
            QVERIFY(limit.bSet);
            CProfileLibrary library;
            library.ConvertProfilesDirectory(tree.Path("Profiles"), tree.Path("Profiles_conv"));
            // The profile is still reported unreadable, but with the copy cut short it is listed
            // as not written instead of copied aside.
            QCOMPARE(library.unreadable, QStringList({tree.Path("Profiles/Acme/Broken.gtp")}));
            QVERIFY(library.copiedAside.isEmpty());
            QCOMPARE(library.notWritten, QStringList({tree.Path("BadProfiles/Acme/Broken.gtp")}));
        }
        // Hidden entries are listed too, so no partial or temporary file may be left in the copy's
        // folder.
        QCOMPARE(QDir(tree.Path("BadProfiles/Acme"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());

        // The next run makes the copy.
        CProfileLibrary library;
        library.ConvertProfilesDirectory(tree.Path("Profiles"), tree.Path("Profiles_conv"));
        QCOMPARE(library.copiedAside.size(), 1);
        // Once the limit is gone, the copy matches the source byte for byte.
        QCOMPARE(tree.Read("BadProfiles/Acme/Broken.gtp"), broken);
    }

    void unreadableProfileOutsideAProfilesFolderIsSkipped()
    {
        CProfileTree tree;
        // Broken.gtp has no Profiles folder in its path, so there is no path below Profiles/ to
        // keep.
        tree.Write("Library/Acme/Broken.gtp", "not a profile");
        CProfileLibrary library;
        library.ConvertProfilesDirectory(tree.Path("Library"), tree.Path("Library_conv"));
        // Nothing is copied aside and no BadProfiles folder is made, yet the file still counts as
        // unreadable.
        QVERIFY(!QFileInfo::exists(tree.Path("BadProfiles")));
        QCOMPARE(library.unreadable, QStringList({tree.Path("Library/Acme/Broken.gtp")}));
        QVERIFY(library.copiedAside.isEmpty());
        QVERIFY(library.ConvertReport().contains(
            "Profiles that could not be read: 1\nCopied under BadProfiles/: 0\n"));
    }

    void copyAsideNeverLeavesTheWorkingFolder()
    {
        CProfileTree tree;
        tree.Write("Outside/Broken.gtp", "not a profile");
        QVERIFY(QDir().mkpath(tree.Path("Profiles")));
        CProfileLibrary library;
        // A folder written with ".." puts the walk's paths above "Profiles/".
        library.ConvertProfilesDirectory(tree.Path("Profiles/../../") +
                                             QFileInfo(tree.dir.path()).fileName() + "/Outside",
                                         tree.Path("Outside_conv"));
        // The source resolves to tree/Outside, beside Profiles rather than below it; the copy is
        // counted as not written and BadProfiles stays empty.
        QCOMPARE(library.unreadable.size(), 1);
        QVERIFY(library.copiedAside.isEmpty());
        QCOMPARE(library.notWritten.size(), 1);
        QCOMPARE(QDir(tree.Path("BadProfiles")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void unwritableTargetIsReportedAndTheRunGoesOn()
    {
        CProfileTree tree;
        tree.Profile("Profiles/Acme/Spot.gtp", {});
        tree.Profile("Profiles/Other/Spot.gtp", {});
        // A file where a folder must go cannot be written into, whoever runs the test.
        tree.Write("Profiles_conv/Acme", "in the way");
        CProfileLibrary library;
        library.ConvertProfilesDirectory(tree.Path("Profiles"), tree.Path("Profiles_conv"));
        // Only the target under the blocked folder fails; the run goes on and still converts
        // Other/Spot.gtp.
        QCOMPARE(library.notWritten, QStringList({tree.Path("Profiles_conv/Acme/Spot.vkp")}));
        QVERIFY(QFileInfo::exists(tree.Path("Profiles_conv/Other/Spot.vkp")));
        // Failed writes get their own count line in the report.
        QVERIFY(library.ConvertReport().contains("Files that could not be written: 1"));
    }

    void linksToFoldersAreNotWalked()
    {
        CProfileTree tree;
        tree.Profile("Profiles/Acme/Spot.gtp", {"Lost.png"});
        // A link inside Acme points back to Profiles, so following it would walk the tree again
        // and again.
        QVERIFY(QFile::link(tree.Path("Profiles"), tree.Path("Profiles/Acme/Loop")));

        CProfileLibrary library;
        library.ConvertProfilesDirectory(tree.Path("Profiles"), tree.Path("Profiles_conv"));
        QVERIFY(QFileInfo::exists(tree.Path("Profiles_conv/Acme/Spot.vkp")));
        // The link is neither followed nor copied into the target.
        QVERIFY(!QFileInfo::exists(tree.Path("Profiles_conv/Acme/Loop")));

        QStringList list;
        library.SearchMissingPresetsDirectory(tree.Path("Profiles"), list);
        // The search skips the link as well, so Lost.png is listed once.
        QCOMPARE(list, QStringList({"Lost.png"}));
    }

    void targetInsideTheSourceIsNotConvertedAgain()
    {
        CProfileTree tree;
        tree.Profile("Tree/Spot.gtp", {});
        QStringList seen;
        // The constructor's callback is called with each profile the walk converts; here it
        // records them.
        CProfileLibrary library([&seen](const QString& file) { seen << file; });
        // The target lies inside the source, so a walk that entered it would write _conv/_conv.
        library.ConvertProfilesDirectory(tree.Path("Tree"), tree.Path("Tree/_conv"));
        // Only the one source profile was converted.
        QCOMPARE(seen, QStringList({tree.Path("Tree/Spot.gtp")}));
        QVERIFY(QFileInfo::exists(tree.Path("Tree/_conv/Spot.vkp")));
        QVERIFY(!QFileInfo::exists(tree.Path("Tree/_conv/_conv")));
    }

    void missingPicturesAreListedOnceAndSorted()
    {
        CProfileTree tree;
        // Duplicates, letter case, an existing picture and an empty path in one .vkp; the .gtp
        // adds a repeat and an absolute path.
        tree.Profile("Profiles/Acme/Spot.vkp", {"b.png", "System/Presets/Undef.png", "B.png", ""});
        tree.Profile("Profiles/Other/Wash.gtp", {"A.png", "b.png", "C:/GT/System/Gobos/Lost.png"});
        // A .txt file is not read for pictures, and an unreadable .vkp is passed over without
        // failing the search.
        tree.Profile("Profiles/Other/Ignored.txt", {"Ignored.png"});
        tree.Write("Profiles/Other/Broken.vkp", "not a profile");

        CProfileLibrary library;
        QStringList list;
        library.SearchMissingPresetsDirectory(tree.Path("Profiles"), list);
        // Nothing is cut or replaced while searching.
        QCOMPARE(QSet<QString>(list.begin(), list.end()),
                 QSet<QString>({"b.png", "B.png", "", "A.png", "C:/GT/System/Gobos/Lost.png"}));
        // The set ignores order; the count of five then shows b.png was listed once, the empty
        // path counts as missing and the existing Undef.png does not.
        QCOMPARE(list.size(), 5);

        const QString file = CProfileLibrary::MissingPresetsListFile();
        // The list file lives at the root of the tree, the working folder.
        QCOMPARE(file, tree.Path("MissingPresetsList.txt"));
        // Writing sorts the list: the empty path comes first as a dash and a blank with nothing
        // after, then A, B and C before lower-case b.
        QVERIFY(CProfileLibrary::WriteMissingPresetsList(list, file));
        // By character code: upper case before lower case.
        QCOMPARE(tree.Read("MissingPresetsList.txt"),
                 QByteArray("- \n- A.png\n- B.png\n- C:/GT/System/Gobos/Lost.png\n- b.png\n"));
    }

    void listOfATreeWithoutMissingPicturesIsEmpty()
    {
        CProfileTree tree;
        tree.Profile("Profiles/Spot.gtp", {"System/Presets/Undef.png"});
        // A list from an earlier run is there to be replaced.
        tree.Write("MissingPresetsList.txt", "- old\n");
        CProfileLibrary library;
        QStringList list;
        library.SearchMissingPresetsDirectory(tree.Path("Profiles"), list);
        QVERIFY(list.isEmpty());
        QVERIFY(CProfileLibrary::WriteMissingPresetsList(list, CProfileLibrary::MissingPresetsListFile()));
        QVERIFY(QFileInfo::exists(tree.Path("MissingPresetsList.txt")));
        // An empty search still rewrites the file, leaving it empty rather than removing it or
        // keeping the old line.
        QCOMPARE(tree.Read("MissingPresetsList.txt"), QByteArray());
    }

    void listThatCannotBeWrittenIsReported()
    {
        CProfileTree tree;
        // A folder in the list file's place makes the write fail, and false is returned.
        QVERIFY(QDir().mkpath(tree.Path("MissingPresetsList.txt")));
        QVERIFY(!CProfileLibrary::WriteMissingPresetsList({"Lost.png"}, tree.Path("MissingPresetsList.txt")));
    }

    void oldPicturePaths_data()
    {
        // Each row gives a path before and after ReplaceMissingPreset, which changes its argument
        // in place and only when the path is a key of the old table.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("current");
        // GOBO08 maps to Gobo0008 and the S variant of 07 to Gobo0007, while Gobo08S has no key
        // and stays.
        QTest::newRow("GOBO08") << "System\\Gobos\\GOBO08.png"
                                << "System/Gobos/Gobo0008.png";
        QTest::newRow("S variant of 07") << "System\\Gobos\\Gobo07S.png"
                                         << "System/Gobos/Gobo0007.png";
        QTest::newRow("no S variant of 08") << "System\\Gobos\\Gobo08S.png"
                                            << "System\\Gobos\\Gobo08S.png";
        // Keys cover numbered ranges: Movement and Movement17 under Presets\Undef map to
        // Movement.png, yet Movement6 and Macro16 under Gobos have no key.
        QTest::newRow("Movement under Undef") << "System\\Presets\\Undef\\Movement.png"
                                              << "System/Presets/Movement.png";
        QTest::newRow("Movement17 under Undef") << "System\\Presets\\Undef\\Movement17.png"
                                                << "System/Presets/Movement.png";
        QTest::newRow("Movement3 under Gobos") << "System\\Gobos\\Movement3.png"
                                               << "System/Gobos/Classic/Classic0001.png";
        QTest::newRow("Movement6 under Gobos is none") << "System\\Gobos\\Movement6.png"
                                                       << "System\\Gobos\\Movement6.png";
        // Macro30 is the last of its range and still maps to Undef.png.
        QTest::newRow("range end Macro30") << "System\\Presets\\Undef\\Macro30.png"
                                           << "System/Presets/Undef.png";
        QTest::newRow("Macro16 under Gobos is none") << "System\\Gobos\\Macro16.png"
                                                     << "System\\Gobos\\Macro16.png";
        // An eight-digit name and the Classic folder's own old numbers also map to Classic0001.
        QTest::newRow("eight-digit range") << "System\\Gobos\\R15020151.png"
                                           << "System/Gobos/Classic/Classic0001.png";
        QTest::newRow("Classic folder range") << "System\\Gobos\\Classic\\Classic0192.png"
                                              << "System/Gobos/Classic/Classic0001.png";
        QTest::newRow("both letter cases are keys") << "System\\Gobos\\21deg.png"
                                                    << "System/Gobos/Classic/Classic0001.png";
        // Names with blanks are whole keys, mapping Random Holes to Classic0034.
        QTest::newRow("name with blanks") << "System\\Gobos\\Random Holes.png"
                                          << "System/Gobos/Classic/Classic0034.png";
        QTest::newRow("roller folder") << "System\\Presets\\Roller\\RollerLeft.png"
                                       << "System/Presets/Rotation/RollerLeft.png";
        // Keys use backslashes only and match letter case, so forward slashes or gobos in lower
        // case leave the path as it is, as does a current picture.
        QTest::newRow("forward slashes") << "System/Gobos/GOBO08.png"
                                         << "System/Gobos/GOBO08.png";
        QTest::newRow("folder in other letter case") << "System\\gobos\\GOBO08.png"
                                                     << "System\\gobos\\GOBO08.png";
        QTest::newRow("current picture") << "System/Presets/Undef.png"
                                         << "System/Presets/Undef.png";
    }

    void oldPicturePaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, current);
        // The path is passed by reference and rewritten in place, so the fetched value itself is
        // compared afterwards.
        CProfileLibrary::ReplaceMissingPreset(path);
        QCOMPARE(path, current);
    }

    void tableHoldsEveryOldPathOnce()
    {
        const QMap<QString, QString>& table = CProfileLibrary::OldPresetPaths();
        // 431 old paths point at 37 distinct pictures.
        QCOMPARE(table.size(), 431);
        QMap<QString, int> perPicture;
        for (auto it = table.begin(); it != table.end(); ++it)
        {
            QVERIFY2(it.key().startsWith("System\\") && !it.key().contains('/'), qPrintable(it.key()));
            QVERIFY2(it.value().startsWith("System/") && !it.value().contains('\\'), qPrintable(it.value()));
            ++perPicture[it.value()];
        }
        QCOMPARE(perPicture.size(), 37);
        // The large groups, where a mistyped range would show.
        QCOMPARE(perPicture["System/Gobos/Classic/Classic0001.png"], 229);
        QCOMPARE(perPicture["System/Presets/Undef.png"], 88);
        QCOMPARE(perPicture["System/Presets/Movement.png"], 27);
        QCOMPARE(perPicture["System/Gobos/Classic/Classic0056.png"], 14);
        QCOMPARE(perPicture["System/Gobos/Classic/Classic0121.png"], 12);
        // Filled once: later calls see the same table.
        QCOMPARE(&CProfileLibrary::OldPresetPaths(), &table);
    }
};

QTEST_GUILESS_MAIN(TestProfileLibrary)
#include "tst_profilelibrary.moc"
