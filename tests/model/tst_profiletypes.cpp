/*
 * Table-driven checks of the channel-type and preset-kind lookups, for every value in range and
 * for values below and above it. channelTypes checks each type's name, icon path and channel-class
 * predicates. presetKinds checks, for each kind, the parameter limits UpdateParams writes, the
 * show-dimmer flag, the default-preset rules, the default DMX value and the file group. Further
 * tests cover the integer rescaling in ConvertParam and which fields IsSamePreset compares for a
 * given kind.
 */
#include "model/gtchannel.h"
#include "model/gtpreset.h"
#include "model/gtprofiletypes.h"

#include <QtTest>

// The channel-type and preset-kind tables and the rules other parts of the program test on them.
class TestProfileTypes : public QObject
{
    Q_OBJECT

private slots:
    void channelTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        // P pan/tilt, C colour, N no presets, R colour range at levels 0 and 255
        QTest::addColumn<QString>("rules");
        struct Row
        {
            int type;
            const char* name;
            const char* icon;
            const char* rules;
        };
        // Types outside 1-34, namely -1, 35, 1000 and the lowest int, must map to Undef and
        // Undef.png, as type 0 does.
        const Row rows[] = {
            {-1, "Undef", "Undef.png", ""},
            {0, "Undef", "Undef.png", ""},
            {1, "Pan", "Pan.png", "PN"},
            {2, "Tilt", "Tilt.png", "PN"},
            {3, "Roller X", "RollerX.png", "PN"},
            {4, "Roller Y", "RollerY.png", ""},
            {5, "Color wheel", "ColorWheel.png", ""},
            {6, "Color Wheel Rot", "ColorWheelRot.png", ""},
            {7, "Dimmer", "Dimmer.png", ""},
            {8, "Gobo wheel", "GoboWheel.png", ""},
            {9, "Gobo Rot", "GoboRot.png", ""},
            {10, "Gobo Index", "GoboIndex.png", ""},
            {11, "Gobo Shake", "GoboShake.png", ""},
            {12, "Gobo Wheel Rot", "GoboWheelRot.png", ""},
            {13, "Iris", "Iris.png", ""},
            {14, "Zoom", "Zoom.png", ""},
            {15, "Shutter", "Shutter.png", ""},
            {16, "Focus", "Focus.png", ""},
            {17, "Frost", "Frost.png", ""},
            {18, "Speed", "Speed.png", ""},
            {19, "Prism", "Prism.png", ""},
            {20, "Prism Rot", "PrismRot.png", ""},
            {21, "Prism Index", "PrismIndex.png", ""},
            {22, "Lamp", "Lamp.png", ""},
            {23, "Filter", "Filter.png", ""},
            {24, "Smoke", "Smoke.png", ""},
            {25, "Red", "Red.png", "CN"},
            {26, "Green", "Green.png", "CN"},
            {27, "Blue", "Blue.png", "CN"},
            {28, "Cyan", "Cyan.png", "CN"},
            {29, "Magenta", "Magenta.png", "CN"},
            {30, "Yellow", "Yellow.png", "CN"},
            {31, "White / Amber", "White.png", "CNR"},
            {32, "Color Dimmer", "ColorDimmer.png", "NR"},
            {33, "Macro", "Macro.png", ""},
            {34, "Control", "Control.png", ""},
            {35, "Undef", "Undef.png", ""},
            {1000, "Undef", "Undef.png", ""},
            {std::numeric_limits<int>::min(), "Undef", "Undef.png", ""},
        };
        for (const Row& row : rows)
            QTest::addRow("%d", row.type) << row.type << row.name << row.icon << row.rules;
    }

    void channelTypes()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, icon);
        QFETCH(QString, rules);
        const gtChannelType t = gtChannelType(type);
        QCOMPARE(GetChannelName(t), name);
        // The icon path is the given folder followed by the icon file name; with an empty folder
        // it is just the file name.
        QCOMPARE(GetChannelIconPath(t, ":/GTProject/Images/Channels/"),
                 ":/GTProject/Images/Channels/" + icon);
        QCOMPARE(GetChannelIconPath(t, ""), icon);

        CGTChannel channel;
        channel.nType = t;
        // Each letter must match its predicate exactly, and a missing letter requires false. By
        // the table, the pan/tilt channels, the colour channels and Color Dimmer are the only
        // types without presets. Color Dimmer has a colour range without being a colour channel.
        QCOMPARE(channel.IsPanTiltChannel(), rules.contains('P'));
        QCOMPARE(channel.IsColorChannel(), rules.contains('C'));
        QCOMPARE(channel.CanHavePresets(), !rules.contains('N'));
        QCOMPARE(HasChannelColorRange(t), rules.contains('R'));
    }

    void presetKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max"); // -1: left as it was
        QTest::addColumn<bool>("showDimmer");
        QTest::addColumn<bool>("canBeDefault");
        QTest::addColumn<bool>("defaultAtEnd");
        QTest::addColumn<int>("group");
        struct Row
        {
            int kind, min, max;
            bool sd, def, end;
            gtPresetFileGroup group;
        };
        // UpdateParams is given 300, which only the zoom kinds use.
        const Row rows[] = {
            {-5, 0, 100, false, false, false, gtGroupNone},
            {0, 0, 100, false, true, false, gtGroupNone},
            {1, 0, 100, false, false, false, gtGroupColor},
            {2, 0, 100, false, false, false, gtGroupColors},
            {3, 0, 100, true, false, false, gtGroupRotTarget},
            {4, 0, 100, true, true, true, gtGroupMinMax},
            {5, 50, -1, false, true, false, gtGroupMin},
            {6, 0, 100, true, true, false, gtGroupRot},
            {7, 0, 100, false, false, false, gtGroupGobo},
            {8, 0, 100, true, false, false, gtGroupRotTarget},
            {9, 0, 720, true, false, false, gtGroupRotTarget},
            {10, 0, 100, true, false, false, gtGroupRotTarget},
            {11, 0, 100, true, false, false, gtGroupRotTarget},
            {12, 0, 100, true, true, true, gtGroupMinMax},
            {13, 50, -1, false, true, false, gtGroupMin},
            {14, 0, 100, true, false, false, gtGroupRot},
            {15, 0, 300, true, true, true, gtGroupMinMax},
            {16, 150, -1, false, true, false, gtGroupMin},
            {17, 10, 10, false, false, false, gtGroupEffect},
            {18, 10, 10, false, false, false, gtGroupEffect},
            {19, 0, 100, false, true, false, gtGroupNone},
            {20, 0, 100, false, true, false, gtGroupNone},
            {21, 0, 250, true, false, false, gtGroupRot},
            {22, 0, 250, true, false, false, gtGroupRot},
            {23, 0, 100, false, false, false, gtGroupNone},
            {24, 0, 100, true, false, false, gtGroupNone},
            {25, 50, -1, false, false, false, gtGroupNone},
            {26, 0, 100, true, true, false, gtGroupMinMax},
            {27, 50, -1, false, true, false, gtGroupMin},
            {28, 0, 100, true, false, false, gtGroupRotTarget},
            {29, 0, 100, true, false, false, gtGroupRotTarget},
            {30, 50, -1, false, false, false, gtGroupRotTarget},
            {31, 0, 100, false, false, false, gtGroupPrism},
            {32, 0, 100, true, false, false, gtGroupRotTarget},
            {33, 0, 720, true, false, false, gtGroupRotTarget},
            {34, 1, 22, true, false, false, gtGroupMinMax},
            {35, 7, -1, false, false, false, gtGroupMinColor},
            {36, 0, 100, true, false, false, gtGroupRot},
            {37, 0, 100, true, false, false, gtGroupMinMax},
            {38, 50, -1, false, false, false, gtGroupMin},
            {39, 0, 100, true, false, false, gtGroupRot},
            {40, 0, 100, false, false, false, gtGroupNone},
            {41, 0, 100, false, false, false, gtGroupNone},
            {4000, 0, 100, false, false, false, gtGroupNone},
        };
        // The kinds outside the table, -5 and 4000, must get 0-100 limits, no flags and
        // gtGroupNone.
        for (const Row& row : rows)
            QTest::addRow("%d", row.kind)
                << row.kind << row.min << row.max << row.sd << row.def << row.end << int(row.group);
    }

    void presetKinds()
    {
        QFETCH(int, kind);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(bool, showDimmer);
        QFETCH(bool, canBeDefault);
        QFETCH(bool, defaultAtEnd);
        QFETCH(int, group);

        CGTPreset preset;
        preset.nType = gtPresetType(kind);
        // -77 and 999 are markers. Every row expects a min of 0 or more, so UpdateParams must
        // write the min for each kind. A max of -1 in the table means 999 must survive untouched.
        preset.nParamMin = -77;
        preset.nParamMax = 999;
        preset.UpdateParams(300);
        QCOMPARE(preset.nParamMin, min);
        QCOMPARE(preset.nParamMax, max == -1 ? 999 : max);
        QCOMPARE(preset.bShowDimmer, showDimmer);
        // Kinds that do not set the show-dimmer flag leave it as it was.
        preset.bShowDimmer = true;
        preset.UpdateParams(300);
        QVERIFY(preset.bShowDimmer);

        QCOMPARE(preset.CanBeDefaultPreset(), canBeDefault);
        preset.ucDmxStart = 10;
        preset.ucDmxEnd = 201;
        preset.SetDefaultValue();
        // The middle of 10-201 is 105 once the half is dropped; kinds marked default-at-end put
        // the default on 201 instead.
        QCOMPARE(int(preset.ucDmxDefault), defaultAtEnd ? 201 : 105);
        QCOMPARE(int(GetPresetFileGroup(preset.nType)), group);

        // A copy drops a default mark its kind may not carry; an assignment keeps it.
        preset.bDefaultPreset = true;
        CGTPreset copy(preset);
        QCOMPARE(copy.bDefaultPreset, canBeDefault);
        CGTPreset assigned;
        assigned = preset;
        QVERIFY(assigned.bDefaultPreset);
    }

    void defaultValueBounds()
    {
        CGTPreset preset;
        preset.nType = gtPresetDimmer;
        preset.ucDmxStart = 10;
        preset.ucDmxEnd = 200;
        preset.SetDefaultValue();
        // A dimmer preset's default sits at its range end, 200, not at the midpoint.
        QCOMPARE(int(preset.ucDmxDefault), 200);
        preset.nType = gtPresetPlain;
        preset.ucDmxStart = 255;
        preset.ucDmxEnd = 255;
        preset.SetDefaultValue(); // no 8-bit overflow in the middle
        QCOMPARE(int(preset.ucDmxDefault), 255);
    }

    void convertParam_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("result");
        // The rows fit a * c / b truncated toward zero. 50 * 255 / 100 is 127.5, which gives 127,
        // and -127.5 gives -127. A zero divisor yields 0.
        QTest::newRow("rescale") << 50 << 100 << 255 << 127;
        QTest::newRow("toward zero") << -50 << 100 << 255 << -127;
        QTest::newRow("zero scale") << 50 << 0 << 255 << 0;
        // 100000 * 100000 is 10^10, beyond 32 bits, yet the exact 100000 must come back, so the
        // product has to be formed in a wider type.
        QTest::newRow("no 32-bit overflow") << 100000 << 100000 << 100000 << 100000;
        // Results beyond the int range are clamped. The max int times 2 gives the max, the min
        // times 2 gives the min, and the min divided by -1, which is 2^31, gives the max.
        QTest::newRow("clamped high")
            << std::numeric_limits<int>::max() << 1 << 2 << std::numeric_limits<int>::max();
        QTest::newRow("clamped low") << std::numeric_limits<int>::min() << 1 << 2
                                     << std::numeric_limits<int>::min();
        QTest::newRow("min over -1") << std::numeric_limits<int>::min() << -1 << 1
                                     << std::numeric_limits<int>::max();
    }

    void convertParam()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, result);
        QCOMPARE(CGTPreset::ConvertParam(a, b, c), result);
    }

    void samePreset_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<bool>("same");
        // Which fields count depends on the kind. Plain presets compare the name but not the
        // colour, and colour presets the colour but not the name. Half colour also compares the
        // second colour, gobo the name and icon but not the effect, and strob the name and effect
        // but not the icon. A different kind does not match.
        QTest::newRow("plain, other colour") << 0 << "color" << true;
        QTest::newRow("plain, other name") << 0 << "name" << false;
        QTest::newRow("colour, other name") << 1 << "name" << true;
        QTest::newRow("colour, other colour") << 1 << "color" << false;
        QTest::newRow("half colour, other second colour") << 2 << "color2" << false;
        QTest::newRow("gobo, other icon") << 7 << "icon" << false;
        QTest::newRow("gobo, other name") << 7 << "name" << false;
        QTest::newRow("gobo, other effect") << 7 << "effect" << true;
        QTest::newRow("strob, other effect") << 21 << "effect" << false;
        QTest::newRow("strob, other name") << 21 << "name" << false;
        QTest::newRow("strob, other icon") << 21 << "icon" << true;
        QTest::newRow("other kind") << 21 << "kind" << false;
    }

    void samePreset()
    {
        QFETCH(int, kind);
        QFETCH(QString, changed);
        QFETCH(bool, same);
        CGTPreset a;
        a.nType = gtPresetType(kind);
        a.strName = "Name";
        a.strIcon = "icon.png";
        // b starts as a copy of a, so exactly one field differs in each row.
        CGTPreset b(a);
        if (changed == "color")
            b.clrColor = Qt::red;
        else if (changed == "color2")
            b.clrColor2 = Qt::red;
        else if (changed == "name")
            b.strName = "Other";
        else if (changed == "icon")
            b.strIcon = "other.png";
        else if (changed == "effect")
            b.nEffectType = 3;
        else if (changed == "kind")
            b.nType = gtPresetFlash;
        QCOMPARE(a.IsSamePreset(&b), same);
        // A null preset is not the same as any preset.
        QVERIFY(!a.IsSamePreset(nullptr));
    }
};

// Runs the slots with a QCoreApplication; the moc include provides the meta-object code for the
// class above.
QTEST_GUILESS_MAIN(TestProfileTypes)
#include "tst_profiletypes.moc"
