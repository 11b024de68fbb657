/*
 * Each picture is kept as a compile-time string. Compiled-in names are built by pasting the
 * GT_IMAGES prefix onto a relative name, while working-folder names are bare relative paths. A
 * single picture is a char array; a family indexed by an enum is an array of pointers in that
 * enum's order. The palette tables pair each picture with a preset kind and a variant. All gathers
 * every file entry into one flat list, and the folder constants stay out of it. Being inline
 * constexpr, each name has one definition shared by every file that includes the header.
 */
#pragma once

// Every picture the program names, each path kept here once. Paths starting with ":/" are compiled
// in (drawn by resources/Pictures/make_pictures.sh); the others are relative to the working folder
// and ship from resources/WorkFolder/. A test checks that each one exists. Channel-type icons and
// fixture pictures are named by their folder here and by their file in the profile model's tables.
namespace GTPictures
{
// Adjacent string literals join at compile time, so GT_IMAGES "Icons/New.png" becomes the single
// literal ":/GTProject/Images/Icons/New.png". The macro is undefined after the compiled-in group,
// so includers never see it.
#define GT_IMAGES ":/GTProject/Images/"
// The program's own.
inline constexpr char Splash[] = GT_IMAGES "OEM/SplashBravelune.png";
// Each name is a char array, not a pointer, so sizeof gives the path length plus the terminating
// zero. It decays to const char* wherever one is expected.
inline constexpr char ProgramIcon[] = GT_IMAGES "OEM/IconBravelune.png";
// Menus, tool bars, tabs and small controls.
inline constexpr char New[] = GT_IMAGES "Icons/New.png";
// Short names such as Open, Copy or Color are reached as GTPictures::Open and the like; the
// namespace keeps them apart from other identifiers spelled the same.
inline constexpr char Open[] = GT_IMAGES "Icons/Open.png";
inline constexpr char Save[] = GT_IMAGES "Icons/Save.png";
inline constexpr char Exit[] = GT_IMAGES "Icons/Exit.png";
inline constexpr char Levels[] = GT_IMAGES "Icons/Levels.png";
inline constexpr char Live[] = GT_IMAGES "Icons/Live.png";
inline constexpr char StandAlone[] = GT_IMAGES "Icons/StandAlone.png";
inline constexpr char SmartPhone[] = GT_IMAGES "Icons/SmartPhone.png";
// The path keeps the file's own lower-case spelling, ip.png, which differs from the constant's.
inline constexpr char Ip[] = GT_IMAGES "Icons/ip.png";
inline constexpr char Options[] = GT_IMAGES "Icons/Options.png";
inline constexpr char About[] = GT_IMAGES "Icons/About.png";
inline constexpr char ShortCut[] = GT_IMAGES "Icons/ShortCut.png";
inline constexpr char Manual[] = GT_IMAGES "Icons/Manual.png";
inline constexpr char SmallLeft[] = GT_IMAGES "Icons/SmallLeft.png";
inline constexpr char SmallRight[] = GT_IMAGES "Icons/SmallRight.png";
// The two tab icons are named for their tab, not their file: ScenesTab is Blue.png and ProgramsTab
// is Green.png. A search by file name reaches them only through this header.
inline constexpr char ScenesTab[] = GT_IMAGES "Icons/Blue.png";
inline constexpr char ProgramsTab[] = GT_IMAGES "Icons/Green.png";
inline constexpr char AddScene[] = GT_IMAGES "Icons/AddScene.png";
inline constexpr char DelScene[] = GT_IMAGES "Icons/DelScene.png";
inline constexpr char AddStep[] = GT_IMAGES "Icons/AddStep.png";
inline constexpr char DelStep[] = GT_IMAGES "Icons/DelStep.png";
inline constexpr char Play[] = GT_IMAGES "Icons/Play.png";
inline constexpr char Stop[] = GT_IMAGES "Icons/Stop.png";
// Icons/Pause.png is a different file from Live/Pause.png behind LivePause, and from the lit
// LivePauseSel.
inline constexpr char Pause[] = GT_IMAGES "Icons/Pause.png";
inline constexpr char Record[] = GT_IMAGES "Icons/Record.png";
inline constexpr char Cut[] = GT_IMAGES "Icons/Cut.png";
inline constexpr char Copy[] = GT_IMAGES "Icons/Copy.png";
inline constexpr char Paste[] = GT_IMAGES "Icons/Paste.png";
inline constexpr char Time[] = GT_IMAGES "Icons/Time.png";
inline constexpr char SliderCursor[] = GT_IMAGES "Icons/SliderCursor.png";
// The pan/tilt pad's cursor, and the one marking the start point of a pan/tilt effect.
inline constexpr char PanTiltCursor[] = GT_IMAGES "Icons/Cursor.png";
inline constexpr char StartCursor[] = GT_IMAGES "Icons/StartCursor.png";
// The file is XLR.png in capitals, unlike the constant's name; the path must keep the file's exact
// spelling.
inline constexpr char Xlr[] = GT_IMAGES "Icons/XLR.png";
inline constexpr char Default[] = GT_IMAGES "Icons/Default.png";
inline constexpr char Minimize[] = GT_IMAGES "Icons/Minimize.png";
inline constexpr char Maximize[] = GT_IMAGES "Icons/Maximize.png";
inline constexpr char Restore[] = GT_IMAGES "Icons/Restore.png";
// The effect kinds of the effects panel and the sequencer's direction button.
inline constexpr char EffectGradient[] = GT_IMAGES "Effects/Gradient.png";
// The sequencer's icon is the file Color.png in the Effects folder, not a file named after the
// sequencer. It is also distinct from Icons/Color.png behind Color.
inline constexpr char EffectSequencer[] = GT_IMAGES "Effects/Color.png";
inline constexpr char EffectCurve[] = GT_IMAGES "Effects/Curve.png";
inline constexpr char EffectPanTilt[] = GT_IMAGES "Effects/PanTilt.png";
inline constexpr char EffectMatrix[] = GT_IMAGES "Effects/Matrix.png";
inline constexpr char EffectGif[] = GT_IMAGES "Effects/GIF.png";
inline constexpr char EffectMedia[] = GT_IMAGES "Effects/Media.png";
inline constexpr char EffectText[] = GT_IMAGES "Effects/Text.png";
// These two belong to the sequencer's direction button but come from the Icons folder, not
// Effects.
inline constexpr char DirLeft[] = GT_IMAGES "Icons/DirLeft.png";
inline constexpr char DirRight[] = GT_IMAGES "Icons/DirRight.png";
// The edit modes of the pan/tilt editor.
inline constexpr char DefaultMode[] = GT_IMAGES "Icons/DefaultMode.png";
inline constexpr char StartMode[] = GT_IMAGES "Icons/StartMode.png";
inline constexpr char MoveMode[] = GT_IMAGES "Icons/MoveMode.png";
inline constexpr char AddMode[] = GT_IMAGES "Icons/AddMode.png";
inline constexpr char RemoveMode[] = GT_IMAGES "Icons/RemoveMode.png";
// Both sit under the pan/tilt heading but come from the ColorPicker folder; the Wide one is a
// separate file.
inline constexpr char ColorWheel[] = GT_IMAGES "ColorPicker/ColorPicker.png";
inline constexpr char ColorWheelWide[] = GT_IMAGES "ColorPicker/ColorPickerWide.png";
// The pages of the options dialog.
inline constexpr char OptionsGeneral[] = GT_IMAGES "Options/General.png";
inline constexpr char OptionsLive[] = GT_IMAGES "Options/Live.png";
inline constexpr char OptionsDevice[] = GT_IMAGES "Options/Device.png";
// The MIDI page's icon is the file MidiPhone.png.
inline constexpr char OptionsMidi[] = GT_IMAGES "Options/MidiPhone.png";
// The fixtures window and its view options.
inline constexpr char AddFixture[] = GT_IMAGES "Icons/AddFixture.png";
inline constexpr char DelFixture[] = GT_IMAGES "Icons/DelFixture.png";
inline constexpr char DefaultLevels[] = GT_IMAGES "Icons/DefaultLevels.png";
inline constexpr char AssignIDs[] = GT_IMAGES "Icons/AssignIDs.png";
inline constexpr char ZoomIn[] = GT_IMAGES "Icons/ZoomIn.png";
inline constexpr char ZoomOut[] = GT_IMAGES "Icons/ZoomOut.png";
inline constexpr char DrawPicture[] = GT_IMAGES "Icons/DrawPicture.png";
inline constexpr char DrawColors[] = GT_IMAGES "Icons/DrawColors.png";
inline constexpr char Params[] = GT_IMAGES "Icons/Params.png";
inline constexpr char Lock[] = GT_IMAGES "Icons/Lock.png";
inline constexpr char PosLine[] = GT_IMAGES "Icons/PosLine.png";
inline constexpr char PosCircle[] = GT_IMAGES "Icons/PosCircle.png";
inline constexpr char PosMatrix[] = GT_IMAGES "Icons/PosMatrix.png";
inline constexpr char AddGroup[] = GT_IMAGES "Icons/AddGroup.png";
// SelectActiv keeps the file's spelling. Renaming the constant touches only code, while renaming
// the file also needs this path changed.
inline constexpr char SelectActiv[] = GT_IMAGES "Icons/SelectActiv.png";
inline constexpr char SelectAll[] = GT_IMAGES "Icons/SelectAll.png";
inline constexpr char Select12[] = GT_IMAGES "Icons/Select12.png";
inline constexpr char InvertSelect[] = GT_IMAGES "Icons/InvertSelect.png";
inline constexpr char Color[] = GT_IMAGES "Icons/Color.png";
inline constexpr char ImageStretch[] = GT_IMAGES "Icons/ImageStretch.png";
inline constexpr char ImageAdjust[] = GT_IMAGES "Icons/ImageAdjust.png";
inline constexpr char ImageCenter[] = GT_IMAGES "Icons/ImageCenter.png";
// Its file lies in the 2D sub-folder of FixturesFolder, beside the Shapes pictures, and is also
// named Select.png, like SelectCells's file in Icons.
inline constexpr char RubberBand[] = GT_IMAGES "Fixtures/2D/Select.png";
// The patch tab of the add-fixtures dialog.
inline constexpr char Rename[] = GT_IMAGES "Icons/Rename.png";
inline constexpr char Remove[] = GT_IMAGES "Icons/Remove.png";
inline constexpr char Import[] = GT_IMAGES "Icons/Import.png";
inline constexpr char Update[] = GT_IMAGES "Icons/Update.png";
inline constexpr char EditMatrix[] = GT_IMAGES "Icons/EditMatrix.png";
inline constexpr char InvPan[] = GT_IMAGES "Icons/InvPan.png";
inline constexpr char InvTilt[] = GT_IMAGES "Icons/InvTilt.png";
inline constexpr char DragProfile[] = GT_IMAGES "Icons/DragProfile.png";
// The three DIP switch pictures share their own folder; the 9-bit and 10-bit ones are separate
// files, not variants of DipSwitch.png.
inline constexpr char DipSwitch[] = GT_IMAGES "DipSwitch/DipSwitch.png";
inline constexpr char DipSwitch9Bit[] = GT_IMAGES "DipSwitch/9Bit.png";
inline constexpr char DipSwitch10Bit[] = GT_IMAGES "DipSwitch/10Bit.png";
// The live board's master buttons, plain and lit, and the information icons of its buttons.
inline constexpr char LiveBlackOut[] = GT_IMAGES "Live/BlackOut.png";
// Each Sel file is the lit form of the name just above it, so BlackOut, BeamOn and Pause come in
// plain and lit pairs. Next has no lit form here.
inline constexpr char LiveBlackOutSel[] = GT_IMAGES "Live/BlackOutSel.png";
inline constexpr char LiveBeamOn[] = GT_IMAGES "Live/BeamOn.png";
inline constexpr char LiveBeamOnSel[] = GT_IMAGES "Live/BeamOnSel.png";
inline constexpr char LiveNext[] = GT_IMAGES "Live/Next.png";
inline constexpr char LivePause[] = GT_IMAGES "Live/Pause.png";
inline constexpr char LivePauseSel[] = GT_IMAGES "Live/PauseSel.png";
// These FadeLive, LoopLive and JumpLive files differ from SaFade, SaLoop and SaJump below, which
// use Fade.png, Loop.png and Jump.png in the same Live folder. Mixing the two sets swaps the live
// board's pictures with the stand-alone page's.
inline constexpr char LiveFade[] = GT_IMAGES "Live/FadeLive.png";
inline constexpr char LiveLoop[] = GT_IMAGES "Live/LoopLive.png";
inline constexpr char LiveJump[] = GT_IMAGES "Live/JumpLive.png";
// Though listed with the live board, these four come from the StandAlone folder. Each *Live file
// is separate from its stand-alone counterpart below: SmallButton, Remote, Contact.
inline constexpr char SaButtonLive[] = GT_IMAGES "StandAlone/SmallButtonLive.png";
inline constexpr char SaRemoteLive[] = GT_IMAGES "StandAlone/RemoteLive.png";
inline constexpr char SaContactLive[] = GT_IMAGES "StandAlone/ContactLive.png";
inline constexpr char SaTrigger[] = GT_IMAGES "StandAlone/Trigger.png";
// The stand-alone page: its memory tool bar, the properties cells of its scene tables and the
// memory buttons.
inline constexpr char SaClearMemory[] = GT_IMAGES "Icons/AllUp.png";
// Up, Down and AllDown come from the Icons folder. SaClearMemory above is named for its action but
// uses AllUp.png.
inline constexpr char SaSceneUp[] = GT_IMAGES "Icons/Up.png";
inline constexpr char SaSceneDown[] = GT_IMAGES "Icons/Down.png";
inline constexpr char SaAllScenesDown[] = GT_IMAGES "Icons/AllDown.png";
inline constexpr char SaFade[] = GT_IMAGES "Live/Fade.png";
inline constexpr char SaLoop[] = GT_IMAGES "Live/Loop.png";
inline constexpr char SaJump[] = GT_IMAGES "Live/Jump.png";
inline constexpr char SaSmallButton[] = GT_IMAGES "StandAlone/SmallButton.png";
inline constexpr char SaRemote[] = GT_IMAGES "StandAlone/Remote.png";
inline constexpr char SaContact[] = GT_IMAGES "StandAlone/Contact.png";
inline constexpr char SaDmxIn[] = GT_IMAGES "StandAlone/DmxIn.png";
inline constexpr char SaRepeat[] = GT_IMAGES "StandAlone/Repeat.png";
inline constexpr char SaClock[] = GT_IMAGES "StandAlone/Clock.png";
inline constexpr char SaButton[] = GT_IMAGES "StandAlone/Button.png";
// The file is ButtonDisable.png, without the final d of the constant's name.
inline constexpr char SaButtonDisabled[] = GT_IMAGES "StandAlone/ButtonDisable.png";
inline constexpr char SaButtonSel[] = GT_IMAGES "StandAlone/ButtonSel.png";
// The stand-alone calendar's ruler: track, slider grips and date cursor.
inline constexpr char ScaleBack[] = GT_IMAGES "TimeScale/Background.png";
// Left, centre and right are three separate grip files of the one slider, all in TimeScale.
inline constexpr char ScaleLeft[] = GT_IMAGES "TimeScale/CurLeft.png";
inline constexpr char ScaleCenter[] = GT_IMAGES "TimeScale/CurCenter.png";
inline constexpr char ScaleRight[] = GT_IMAGES "TimeScale/CurRight.png";
inline constexpr char ScaleCursor[] = GT_IMAGES "TimeScale/Cursor.png";
// Live-board buttons: [size][kind], sizes default, small, big (eLiveButtonSize), kinds scene,
// program, selected.
inline constexpr const char* LiveButtons[3][3] = {
    {GT_IMAGES "Live/SceneButton.png", GT_IMAGES "Live/ProgramButton.png", GT_IMAGES "Live/SelButton.png"},
    {GT_IMAGES "Live/SmallSceneButton.png", GT_IMAGES "Live/SmallProgramButton.png",
     GT_IMAGES "Live/SmallSelButton.png"},
    {GT_IMAGES "Live/BigSceneButton.png", GT_IMAGES "Live/BigProgramButton.png",
     GT_IMAGES "Live/BigSelButton.png"},
};
// The cells of the live board's grid while a button is dragged: a free cell and the target, per size.
inline constexpr const char* LiveGridOff[3] = {
    GT_IMAGES "Live/ButtonOff.png", GT_IMAGES "Live/SmallButtonOff.png", GT_IMAGES "Live/BigButtonOff.png"};
// LiveGridOff and LiveGridOn follow LiveButtons' size order, so one size index picks matching
// files across all three. Index 1 gives SmallButtonOff.png, SmallButtonOn.png and the small row of
// LiveButtons, where [1][1] is SmallProgramButton.png.
inline constexpr const char* LiveGridOn[3] = {
    GT_IMAGES "Live/ButtonOn.png", GT_IMAGES "Live/SmallButtonOn.png", GT_IMAGES "Live/BigButtonOn.png"};
// The fixture ID dialog and the matrix editor; the scan orders H1 to H8, V1 to V8 (eMatrixOrder).
inline constexpr char LeftToRight[] = GT_IMAGES "Icons/LeftToRight.png";
// Like LeftToRight, its file is named just as the constant is, in the Icons folder.
inline constexpr char RightToLeft[] = GT_IMAGES "Icons/RightToLeft.png";
inline constexpr char DragDrop[] = GT_IMAGES "Icons/DragDrop.png";
inline constexpr char AddRemove[] = GT_IMAGES "Icons/AddRemove.png";
// Its file is Icons/Select.png, not the Fixtures/2D/Select.png behind RubberBand; the two share a
// file name in different folders.
inline constexpr char SelectCells[] = GT_IMAGES "Icons/Select.png";
// Indexes 0 to 7 hold H1 to H8 and 8 to 15 hold V1 to V8, so index 10 is V3.png. Callers must keep
// the index within 0..15.
inline constexpr const char* MatrixOrders[16] = {
    GT_IMAGES "Matrix/H1.png", GT_IMAGES "Matrix/H2.png", GT_IMAGES "Matrix/H3.png",
    GT_IMAGES "Matrix/H4.png", GT_IMAGES "Matrix/H5.png", GT_IMAGES "Matrix/H6.png",
    GT_IMAGES "Matrix/H7.png", GT_IMAGES "Matrix/H8.png", GT_IMAGES "Matrix/V1.png",
    GT_IMAGES "Matrix/V2.png", GT_IMAGES "Matrix/V3.png", GT_IMAGES "Matrix/V4.png",
    GT_IMAGES "Matrix/V5.png", GT_IMAGES "Matrix/V6.png", GT_IMAGES "Matrix/V7.png",
    GT_IMAGES "Matrix/V8.png",
};
// Folders: profile pictures ("LED/LED1.png" ...) and channel-type icons ("Pan.png" ...), and the
// group icons of the channel-type list.
inline constexpr char FixturesFolder[] = GT_IMAGES "Fixtures/";
// Ends with "/", so a file name from the profile tables is appended directly: "Pan.png" yields
// ":/GTProject/Images/Channels/Pan.png". FixturesFolder works the same way with names such as
// "LED/LED1.png".
inline constexpr char ChannelsFolder[] = GT_IMAGES "Channels/";
// These three group icons are files inside ChannelsFolder, named here on their own so that All can
// list them; the folder constants are not in All.
inline constexpr char ChannelsRgb[] = GT_IMAGES "Channels/RGB.png";
inline constexpr char ChannelsCmy[] = GT_IMAGES "Channels/CMY.png";
inline constexpr char ChannelsXy[] = GT_IMAGES "Channels/XY.png";
// The effect editors: the faces of the five-way and nine-way direction pickers, indexed by
// eDirection and eFullDirection, and the text editor's font button.
inline constexpr const char* Directions[5] = {
    GT_IMAGES "Directions/Center.png", GT_IMAGES "Directions/Left.png", GT_IMAGES "Directions/Right.png",
    GT_IMAGES "Directions/Up.png", GT_IMAGES "Directions/Down.png"};
// Centre comes first, then the eight directions in turn from Left through LeftUp, Up, RightUp,
// Right, RightDown and Down to LeftDown. So for i from 1 to 4, entries i and i+4 are opposite: 1
// Left with 5 Right, 3 Up with 7 Down. Directions instead runs Center, Left, Right, Up, Down.
inline constexpr const char* FullDirections[9] = {
    GT_IMAGES "Directions/FullCenter.png",    GT_IMAGES "Directions/FullLeft.png",
    GT_IMAGES "Directions/FullLeftUp.png",    GT_IMAGES "Directions/FullUp.png",
    GT_IMAGES "Directions/FullRightUp.png",   GT_IMAGES "Directions/FullRight.png",
    GT_IMAGES "Directions/FullRightDown.png", GT_IMAGES "Directions/FullDown.png",
    GT_IMAGES "Directions/FullLeftDown.png"};
// The text effect editor's font button, placed here with the effect editors though its file is in
// Icons.
inline constexpr char Font[] = GT_IMAGES "Icons/Font.png";
// The profile tab: its Add action, the fine-channel mark over a column's icon, the beams mark of
// a column, the tick of the beam assignment grid and the four 2-D shapes (gtShapeType order).
inline constexpr char Add[] = GT_IMAGES "Icons/Add.png";
// The fine-channel mark lives in the Channels folder beside the channel-type icons, so appending a
// profile-table name to ChannelsFolder could reach it too.
inline constexpr char ChannelsMicro[] = GT_IMAGES "Channels/Micro.png";
inline constexpr char Beams[] = GT_IMAGES "Icons/Beams.png";
// Icons/Check.png is the beam assignment grid's tick, separate from Beams.png, the column mark
// above.
inline constexpr char Check[] = GT_IMAGES "Icons/Check.png";
// The order is Rect, Circle, Hexa, Triangle, so index 2 is Hexa.png; all four live in the same 2D
// folder as RubberBand's picture.
inline constexpr const char* Shapes[4] = {
    GT_IMAGES "Fixtures/2D/Rect.png", GT_IMAGES "Fixtures/2D/Circle.png", GT_IMAGES "Fixtures/2D/Hexa.png",
    GT_IMAGES "Fixtures/2D/Triangle.png"};
// The channel editor: palette zoom, the automatic half colour and the column's arrow.
inline constexpr char ZoomInList[] = GT_IMAGES "Icons/ZoomInList.png";
inline constexpr char ZoomOutList[] = GT_IMAGES "Icons/ZoomOutList.png";
// The constant's name adds Auto, but the file is HalfColor.png.
inline constexpr char HalfColorAuto[] = GT_IMAGES "Icons/HalfColor.png";
// The column's arrow comes in three files, taken in top, middle and bottom order.
inline constexpr char VArrowTop[] = GT_IMAGES "Icons/VArrowTop.png";
inline constexpr char VArrowMid[] = GT_IMAGES "Icons/VArrowMid.png";
// The last compiled-in name. GT_IMAGES is undefined right after it, so a compiled-in picture added
// below must spell out its full ":/" path.
inline constexpr char VArrowBot[] = GT_IMAGES "Icons/VArrowBot.png";
#undef GT_IMAGES
// In the working folder.
inline constexpr char PresetUndef[] = "System/Presets/Undef.png";
// Same path as the Dimmer entry of BeamPresets, and PresetUndef is the same path as OtherPresets'
// Undef entry. Renaming either file means changing both places.
inline constexpr char PresetDimmer[] = "System/Presets/Dimmer/Dimmer.png";
// The GIF effect library, one folder per tab of the GIF effect editor, in tab order.
inline constexpr const char* GifEffectFolders[5] = {"System/Effects/Particles", "System/Effects/Spirals",
                                                    "System/Effects/Anim", "System/Effects/Neon",
                                                    "System/Effects/Others"};
// The gobo palettes list the pictures of this folder and of its sub-folders.
inline constexpr char GobosFolder[] = "System/Gobos";
// The fixed entries of the channel editor's palettes, in their order: preset kind (gtPresetType),
// name (the same in every language), picture and variant.
struct PresetPaletteEntry
{
    // Compared as a plain int. Many entries carry 0 and several share one value, so kind alone
    // does not tell entries apart.
    int kind;
    // Points at a string literal with static storage, so the tables can be constexpr and the
    // pointer never dangles.
    const char* name;
    // A working-folder relative path. Every entry of the five tables uses a "System/Presets/"
    // path, none a ":/" one.
    const char* icon;
    // Tells apart entries that share a kind: in BeamPresets, kind 6 appears three times with
    // variants 0, 1 and 2 for open, close and double pulse.
    int variant;
};
// Unsized, so the compiler counts the entries, and std::size(BeamPresets) gives that count for
// loops. The pulse groups for dimmer, iris, zoom and frost each follow the same variant order 0,
// 1, 2.
inline constexpr PresetPaletteEntry BeamPresets[] = {
    {19, "Shutter open", "System/Presets/Shutter/ShutterOpen.png", 0},
    {20, "Shutter closed", "System/Presets/Shutter/ShutterClose.png", 0},
    {23, "Blackout while moving", "System/Presets/Shutter/BlackOutMoving.png", 0},
    {21, "Strob", "System/Presets/Shutter/ShutterStrob.png", 0},
    {0, "Strob Off", "System/Presets/Shutter/ShutterStrobOff.png", 0},
    {22, "Flash", "System/Presets/Shutter/ShutterStrobFlash.png", 0},
    {4, "Dimmer", "System/Presets/Dimmer/Dimmer.png", 0},
    {6, "Dimmer pulse open", "System/Presets/Dimmer/DimOpen.png", 0},
    {6, "Dimmer pulse close", "System/Presets/Dimmer/DimClose.png", 1},
    {6, "Double Dimmer pulse", "System/Presets/Dimmer/DimDouble.png", 2},
    {12, "Iris", "System/Presets/Iris/Iris.png", 0},
    {14, "Iris pulse open", "System/Presets/Iris/IrisPulsOp.png", 0},
    {14, "Iris pulse close", "System/Presets/Iris/IrisPulsCl.png", 1},
    {14, "Double Iris pulse", "System/Presets/Iris/IrisPulsDouble.png", 2},
    {15, "Zoom", "System/Presets/Zoom/Zoom.png", 0},
    {40, "Zoom pulse open", "System/Presets/Zoom/ZoomPulsOp.png", 0},
    {40, "Zoom pulse close", "System/Presets/Zoom/ZoomPulsCl.png", 1},
    {40, "Double Zoom pulse", "System/Presets/Zoom/ZoomPulsDouble.png", 2},
    {24, "Focus", "System/Presets/Focus/Focus.png", 0},
    {26, "Frost", "System/Presets/Frost/Frost.png", 0},
    {39, "Frost pulse open", "System/Presets/Frost/FrostPulsOp.png", 0},
    {39, "Frost pulse close", "System/Presets/Frost/FrostPulsCl.png", 1},
    {39, "Double Frost pulse", "System/Presets/Frost/FrostPulsDouble.png", 2},
};
// Each rotating part comes as a clockwise, counter-clockwise and double entry with variants 0, 1
// and 2. Roller adds its Index as variant 3 of the same kind, while Gobo Index and Prism Index
// have kinds of their own. The last five entries all have kind 0 and variant 0, so only name and
// icon separate them.
inline constexpr PresetPaletteEntry RotationPresets[] = {
    {3, "Clockwise Color wheel Rotation", "System/Presets/Rotation/ColorRotRight.png", 0},
    {3, "Counter clockwise Color wheel Rotation", "System/Presets/Rotation/ColorRotLeft.png", 1},
    {3, "Double Color wheel Rotation", "System/Presets/Rotation/ColorRot.png", 2},
    {11, "Clockwise Gobo wheel Rotation", "System/Presets/Rotation/GoboWheelRotRight.png", 0},
    {11, "Counter clockwise Gobo wheel Rotation", "System/Presets/Rotation/GoboWheelRotLeft.png", 1},
    {11, "Double Gobo wheel Rotation", "System/Presets/Rotation/GoboWheelRot.png", 2},
    {8, "Clockwise Gobo Rotation", "System/Presets/Rotation/GoboRotRight.png", 0},
    {8, "Counter clockwise Gobo Rotation", "System/Presets/Rotation/GoboRotLeft.png", 1},
    {8, "Double Gobo Rotation", "System/Presets/Rotation/GoboRot.png", 2},
    {9, "Gobo Index", "System/Presets/Rotation/GoboIndex.png", 0},
    {10, "Gobo Shake", "System/Presets/Rotation/GoboShake.png", 0},
    {32, "Clockwise Prism Rotation", "System/Presets/Rotation/PrismRotRight.png", 0},
    {32, "Counter clockwise Prism Rotation", "System/Presets/Rotation/PrismRotLeft.png", 1},
    {32, "Double Prism Rotation", "System/Presets/Rotation/PrismRot.png", 2},
    {33, "Prism Index", "System/Presets/Rotation/PrismIndex.png", 0},
    {36, "Clockwise Roller Rotation", "System/Presets/Rotation/RollerRight.png", 0},
    {36, "Counter clockwise Roller Rotation", "System/Presets/Rotation/RollerLeft.png", 1},
    {36, "Double Roller Rotation", "System/Presets/Rotation/Roller.png", 2},
    {36, "Roller Index", "System/Presets/Rotation/RollerIndex.png", 3},
    {0, "Clockwise Rotation", "System/Presets/Rotation/RotRight.png", 0},
    {0, "Counter clockwise Rotation", "System/Presets/Rotation/RotLeft.png", 0},
    {0, "Double Rotation", "System/Presets/Rotation/Rotation.png", 0},
    {0, "Rotation Index", "System/Presets/Rotation/RotIndex.png", 0},
    {0, "Rotation Off", "System/Presets/Rotation/RotOff.png", 0},
};
// Every entry has the same kind, and the variant runs from 1 to 11 in table order, so variant
// minus one is the entry's position. For example, Prism 5FC is variant 5 at index 4.
inline constexpr PresetPaletteEntry PrismPresets[] = {
    {31, "Prism 2F", "System/Presets/Prism/Prism2F.png", 1},
    {31, "Prism 3F", "System/Presets/Prism/Prism3F.png", 2},
    {31, "Prism 4F", "System/Presets/Prism/Prism4F.png", 3},
    {31, "Prism 5F", "System/Presets/Prism/Prism5F.png", 4},
    {31, "Prism 5FC", "System/Presets/Prism/Prism5FC.png", 5},
    {31, "Prism 3FC", "System/Presets/Prism/Prism3FC.png", 6},
    {31, "Prism 3FL", "System/Presets/Prism/Prism3FL.png", 7},
    {31, "Prism 4FC", "System/Presets/Prism/Prism4FC.png", 8},
    {31, "Prism 4FL", "System/Presets/Prism/Prism4FL.png", 9},
    {31, "Prism 5FCL", "System/Presets/Prism/Prism5FCL.png", 10},
    {31, "Prism 5FL", "System/Presets/Prism/Prism5FL.png", 11},
};
// Twenty entries, all with kind 0 and variant 0. The number in each name matches its file's
// number, Color1 to Color20, so only the name and picture differ.
inline constexpr PresetPaletteEntry ColorWheelPresets[] = {
    {0, "Undef Color #1", "System/Presets/Colors/Color1.png", 0},
    {0, "Undef Color #2", "System/Presets/Colors/Color2.png", 0},
    {0, "Undef Color #3", "System/Presets/Colors/Color3.png", 0},
    {0, "Undef Color #4", "System/Presets/Colors/Color4.png", 0},
    {0, "Undef Color #5", "System/Presets/Colors/Color5.png", 0},
    {0, "Undef Color #6", "System/Presets/Colors/Color6.png", 0},
    {0, "Undef Color #7", "System/Presets/Colors/Color7.png", 0},
    {0, "Undef Color #8", "System/Presets/Colors/Color8.png", 0},
    {0, "Undef Color #9", "System/Presets/Colors/Color9.png", 0},
    {0, "Undef Color #10", "System/Presets/Colors/Color10.png", 0},
    {0, "Undef Color #11", "System/Presets/Colors/Color11.png", 0},
    {0, "Undef Color #12", "System/Presets/Colors/Color12.png", 0},
    {0, "Undef Color #13", "System/Presets/Colors/Color13.png", 0},
    {0, "Undef Color #14", "System/Presets/Colors/Color14.png", 0},
    {0, "Undef Color #15", "System/Presets/Colors/Color15.png", 0},
    {0, "Undef Color #16", "System/Presets/Colors/Color16.png", 0},
    {0, "Undef Color #17", "System/Presets/Colors/Color17.png", 0},
    {0, "Undef Color #18", "System/Presets/Colors/Color18.png", 0},
    {0, "Undef Color #19", "System/Presets/Colors/Color19.png", 0},
    {0, "Undef Color #20", "System/Presets/Colors/Color20.png", 0},
};
// From Smoke Off onward, every entry has kind 0 and variant 0. Sound, Color, Movement, the three
// fan entries and Undef lie directly in System/Presets, not in a sub-folder. Undef's icon is the
// same file as PresetUndef.
inline constexpr PresetPaletteEntry OtherPresets[] = {
    {17, "Lamp On", "System/Presets/Lamp/LampOn.png", 0},
    {18, "Lamp Off", "System/Presets/Lamp/LampOff.png", 0},
    {0, "Reset", "System/Presets/Lamp/Reset.png", 0},
    {34, "Filter", "System/Presets/Filter/Filter.png", 0},
    {28, "Speed", "System/Presets/Speed/Speed.png", 0},
    {37, "Smoke", "System/Presets/Smoke/Smoke.png", 0},
    {0, "Smoke Off", "System/Presets/Smoke/SmokeOff.png", 0},
    {0, "Sound", "System/Presets/Sound.png", 0},
    {0, "Color", "System/Presets/Color.png", 0},
    {0, "Movement", "System/Presets/Movement.png", 0},
    {0, "Fan 10", "System/Presets/Fan10.png", 0},
    {0, "Fan 100", "System/Presets/Fan100.png", 0},
    {0, "Fan Off", "System/Presets/FanOff.png", 0},
    {0, "Auto #1", "System/Presets/Auto/Auto1.png", 0},
    {0, "Auto #2", "System/Presets/Auto/Auto2.png", 0},
    {0, "Auto #3", "System/Presets/Auto/Auto3.png", 0},
    {0, "Auto #4", "System/Presets/Auto/Auto4.png", 0},
    {0, "Auto #5", "System/Presets/Auto/Auto5.png", 0},
    {0, "Auto #6", "System/Presets/Auto/Auto6.png", 0},
    {0, "Auto #7", "System/Presets/Auto/Auto7.png", 0},
    {0, "Auto #8", "System/Presets/Auto/Auto8.png", 0},
    {0, "Auto #9", "System/Presets/Auto/Auto9.png", 0},
    {0, "Auto #10", "System/Presets/Auto/Auto10.png", 0},
    {0, "Undef", "System/Presets/Undef.png", 0},
};
// The starter library's shutter presets and gobo wheel (open first).
inline constexpr char PresetShutterOpen[] = "System/Presets/Shutter/ShutterOpen.png";
// Same files as the Shutter closed and Strob entries of BeamPresets (ShutterClose.png,
// ShutterStrob.png), despite the constants' fuller spelling. Open likewise matches the Shutter
// open entry.
inline constexpr char PresetShutterClosed[] = "System/Presets/Shutter/ShutterClose.png";
inline constexpr char PresetShutterStrobe[] = "System/Presets/Shutter/ShutterStrob.png";
// Eight files from the Classic sub-folder of GobosFolder, Open at index 0. Since the gobo palettes
// list GobosFolder's sub-folders too, these pictures also appear there.
inline constexpr const char* StarterGobos[8] = {
    "System/Gobos/Classic/Open.png",   "System/Gobos/Classic/Dots.png",     "System/Gobos/Classic/Ring.png",
    "System/Gobos/Classic/Bars.png",   "System/Gobos/Classic/Triangle.png", "System/Gobos/Classic/Cross.png",
    "System/Gobos/Classic/Flower.png", "System/Gobos/Classic/Spiral.png",
};

// Every file above, for the test that they all exist (the folders are not in it).
inline constexpr const char* All[] = {
    Splash,
    ProgramIcon,
    ZoomInList,
    ZoomOutList,
    HalfColorAuto,
    VArrowTop,
    VArrowMid,
    VArrowBot,
    New,
    Open,
    Save,
    Exit,
    Levels,
    Live,
    StandAlone,
    SmartPhone,
    Ip,
    Options,
    About,
    ShortCut,
    Manual,
    SmallLeft,
    SmallRight,
    ScenesTab,
    ProgramsTab,
    AddScene,
    DelScene,
    AddStep,
    DelStep,
    Play,
    Stop,
    Pause,
    Record,
    Cut,
    Copy,
    Paste,
    Time,
    SliderCursor,
    PanTiltCursor,
    StartCursor,
    DefaultMode,
    StartMode,
    MoveMode,
    AddMode,
    RemoveMode,
    Xlr,
    Default,
    Minimize,
    Maximize,
    Restore,
    ColorWheel,
    ColorWheelWide,
    OptionsGeneral,
    OptionsLive,
    OptionsDevice,
    OptionsMidi,
    LiveBlackOut,
    LiveBlackOutSel,
    LiveBeamOn,
    LiveBeamOnSel,
    LiveNext,
    LivePause,
    LivePauseSel,
    LiveFade,
    LiveLoop,
    LiveJump,
    SaButtonLive,
    SaRemoteLive,
    SaContactLive,
    SaTrigger,
    ScaleBack,
    ScaleLeft,
    ScaleCenter,
    ScaleRight,
    ScaleCursor,
    AddFixture,
    DelFixture,
    DefaultLevels,
    AssignIDs,
    ZoomIn,
    ZoomOut,
    DrawPicture,
    DrawColors,
    Params,
    Lock,
    PosLine,
    PosCircle,
    PosMatrix,
    AddGroup,
    SelectActiv,
    SelectAll,
    Select12,
    InvertSelect,
    Color,
    ImageStretch,
    ImageAdjust,
    ImageCenter,
    RubberBand,
    Rename,
    Remove,
    Import,
    Update,
    EditMatrix,
    InvPan,
    InvTilt,
    DragProfile,
    DipSwitch,
    DipSwitch9Bit,
    DipSwitch10Bit,
    SaClearMemory,
    SaSceneUp,
    SaSceneDown,
    SaAllScenesDown,
    SaFade,
    SaLoop,
    SaJump,
    SaSmallButton,
    SaRemote,
    SaContact,
    SaDmxIn,
    SaRepeat,
    SaClock,
    SaButton,
    SaButtonDisabled,
    SaButtonSel,
    LiveButtons[0][0],
    LiveButtons[0][1],
    LiveButtons[0][2],
    LiveButtons[1][0],
    LiveButtons[1][1],
    LiveButtons[1][2],
    LiveButtons[2][0],
    LiveButtons[2][1],
    LiveButtons[2][2],
    LiveGridOff[0],
    LiveGridOff[1],
    LiveGridOff[2],
    LiveGridOn[0],
    LiveGridOn[1],
    LiveGridOn[2],
    LeftToRight,
    RightToLeft,
    DragDrop,
    AddRemove,
    SelectCells,
    MatrixOrders[0],
    MatrixOrders[1],
    MatrixOrders[2],
    MatrixOrders[3],
    MatrixOrders[4],
    MatrixOrders[5],
    MatrixOrders[6],
    MatrixOrders[7],
    MatrixOrders[8],
    MatrixOrders[9],
    MatrixOrders[10],
    MatrixOrders[11],
    MatrixOrders[12],
    MatrixOrders[13],
    MatrixOrders[14],
    MatrixOrders[15],
    ChannelsRgb,
    ChannelsCmy,
    ChannelsXy,
    Add,
    ChannelsMicro,
    Beams,
    Check,
    Shapes[0],
    Shapes[1],
    Shapes[2],
    Shapes[3],
    PresetUndef,
    PresetDimmer,
    Directions[0],
    Directions[1],
    Directions[2],
    Directions[3],
    Directions[4],
    FullDirections[0],
    FullDirections[1],
    FullDirections[2],
    FullDirections[3],
    FullDirections[4],
    FullDirections[5],
    FullDirections[6],
    FullDirections[7],
    FullDirections[8],
    Font,
    PresetShutterOpen,
    PresetShutterClosed,
    PresetShutterStrobe,
    StarterGobos[0],
    StarterGobos[1],
    StarterGobos[2],
    StarterGobos[3],
    StarterGobos[4],
    StarterGobos[5],
    StarterGobos[6],
    StarterGobos[7],
};
} // namespace GTPictures
