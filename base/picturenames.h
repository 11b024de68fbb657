#pragma once

// Every picture the program names, each path kept here once. Paths starting with ":/" are compiled
// in (drawn by resources/Pictures/make_pictures.sh); the others are relative to the working folder
// and ship from resources/WorkFolder/. A test checks that each one exists. Channel-type icons and
// fixture pictures are named by their folder here and by their file in the profile model's tables.
namespace GTPictures
{
#define GT_IMAGES ":/GTProject/Images/"
// The program's own.
inline constexpr char Splash[] = GT_IMAGES "OEM/SplashBravelune.png";
inline constexpr char ProgramIcon[] = GT_IMAGES "OEM/IconBravelune.png";
// Menus, tool bars, tabs and small controls.
inline constexpr char New[] = GT_IMAGES "Icons/New.png";
inline constexpr char Open[] = GT_IMAGES "Icons/Open.png";
inline constexpr char Save[] = GT_IMAGES "Icons/Save.png";
inline constexpr char Exit[] = GT_IMAGES "Icons/Exit.png";
inline constexpr char Levels[] = GT_IMAGES "Icons/Levels.png";
inline constexpr char Live[] = GT_IMAGES "Icons/Live.png";
inline constexpr char StandAlone[] = GT_IMAGES "Icons/StandAlone.png";
inline constexpr char SmartPhone[] = GT_IMAGES "Icons/SmartPhone.png";
inline constexpr char Ip[] = GT_IMAGES "Icons/ip.png";
inline constexpr char Options[] = GT_IMAGES "Icons/Options.png";
inline constexpr char About[] = GT_IMAGES "Icons/About.png";
inline constexpr char ShortCut[] = GT_IMAGES "Icons/ShortCut.png";
inline constexpr char Manual[] = GT_IMAGES "Icons/Manual.png";
inline constexpr char SmallLeft[] = GT_IMAGES "Icons/SmallLeft.png";
inline constexpr char SmallRight[] = GT_IMAGES "Icons/SmallRight.png";
inline constexpr char ScenesTab[] = GT_IMAGES "Icons/Blue.png";
inline constexpr char ProgramsTab[] = GT_IMAGES "Icons/Green.png";
inline constexpr char AddScene[] = GT_IMAGES "Icons/AddScene.png";
inline constexpr char DelScene[] = GT_IMAGES "Icons/DelScene.png";
inline constexpr char AddStep[] = GT_IMAGES "Icons/AddStep.png";
inline constexpr char DelStep[] = GT_IMAGES "Icons/DelStep.png";
inline constexpr char Play[] = GT_IMAGES "Icons/Play.png";
inline constexpr char Stop[] = GT_IMAGES "Icons/Stop.png";
inline constexpr char Cut[] = GT_IMAGES "Icons/Cut.png";
inline constexpr char Copy[] = GT_IMAGES "Icons/Copy.png";
inline constexpr char Paste[] = GT_IMAGES "Icons/Paste.png";
inline constexpr char Time[] = GT_IMAGES "Icons/Time.png";
inline constexpr char SliderCursor[] = GT_IMAGES "Icons/SliderCursor.png";
// The pan/tilt pad's cursor, and the one marking the start point of a pan/tilt effect.
inline constexpr char PanTiltCursor[] = GT_IMAGES "Icons/Cursor.png";
inline constexpr char StartCursor[] = GT_IMAGES "Icons/StartCursor.png";
inline constexpr char Xlr[] = GT_IMAGES "Icons/XLR.png";
inline constexpr char Default[] = GT_IMAGES "Icons/Default.png";
inline constexpr char Minimize[] = GT_IMAGES "Icons/Minimize.png";
inline constexpr char Maximize[] = GT_IMAGES "Icons/Maximize.png";
inline constexpr char Restore[] = GT_IMAGES "Icons/Restore.png";
inline constexpr char ColorWheel[] = GT_IMAGES "ColorPicker/ColorPicker.png";
inline constexpr char ColorWheelWide[] = GT_IMAGES "ColorPicker/ColorPickerWide.png";
// The pages of the options dialog.
inline constexpr char OptionsGeneral[] = GT_IMAGES "Options/General.png";
inline constexpr char OptionsLive[] = GT_IMAGES "Options/Live.png";
inline constexpr char OptionsDevice[] = GT_IMAGES "Options/Device.png";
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
inline constexpr char SelectActiv[] = GT_IMAGES "Icons/SelectActiv.png";
inline constexpr char SelectAll[] = GT_IMAGES "Icons/SelectAll.png";
inline constexpr char Select12[] = GT_IMAGES "Icons/Select12.png";
inline constexpr char InvertSelect[] = GT_IMAGES "Icons/InvertSelect.png";
inline constexpr char Color[] = GT_IMAGES "Icons/Color.png";
inline constexpr char ImageStretch[] = GT_IMAGES "Icons/ImageStretch.png";
inline constexpr char ImageAdjust[] = GT_IMAGES "Icons/ImageAdjust.png";
inline constexpr char ImageCenter[] = GT_IMAGES "Icons/ImageCenter.png";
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
inline constexpr char DipSwitch[] = GT_IMAGES "DipSwitch/DipSwitch.png";
inline constexpr char DipSwitch9Bit[] = GT_IMAGES "DipSwitch/9Bit.png";
inline constexpr char DipSwitch10Bit[] = GT_IMAGES "DipSwitch/10Bit.png";
// The live board's master buttons, plain and lit, and the information icons of its buttons.
inline constexpr char LiveBlackOut[] = GT_IMAGES "Live/BlackOut.png";
inline constexpr char LiveBlackOutSel[] = GT_IMAGES "Live/BlackOutSel.png";
inline constexpr char LiveBeamOn[] = GT_IMAGES "Live/BeamOn.png";
inline constexpr char LiveBeamOnSel[] = GT_IMAGES "Live/BeamOnSel.png";
inline constexpr char LiveNext[] = GT_IMAGES "Live/Next.png";
inline constexpr char LivePause[] = GT_IMAGES "Live/Pause.png";
inline constexpr char LivePauseSel[] = GT_IMAGES "Live/PauseSel.png";
inline constexpr char LiveFade[] = GT_IMAGES "Live/FadeLive.png";
inline constexpr char LiveLoop[] = GT_IMAGES "Live/LoopLive.png";
inline constexpr char LiveJump[] = GT_IMAGES "Live/JumpLive.png";
inline constexpr char SaButtonLive[] = GT_IMAGES "StandAlone/SmallButtonLive.png";
inline constexpr char SaRemoteLive[] = GT_IMAGES "StandAlone/RemoteLive.png";
inline constexpr char SaContactLive[] = GT_IMAGES "StandAlone/ContactLive.png";
inline constexpr char SaTrigger[] = GT_IMAGES "StandAlone/Trigger.png";
// The stand-alone page: its memory tool bar, the properties cells of its scene tables and the
// memory buttons.
inline constexpr char SaClearMemory[] = GT_IMAGES "Icons/AllUp.png";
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
inline constexpr char SaButtonDisabled[] = GT_IMAGES "StandAlone/ButtonDisable.png";
inline constexpr char SaButtonSel[] = GT_IMAGES "StandAlone/ButtonSel.png";
// The stand-alone calendar's ruler: track, slider grips and date cursor.
inline constexpr char ScaleBack[] = GT_IMAGES "TimeScale/Background.png";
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
inline constexpr const char* LiveGridOn[3] = {
    GT_IMAGES "Live/ButtonOn.png", GT_IMAGES "Live/SmallButtonOn.png", GT_IMAGES "Live/BigButtonOn.png"};
// The fixture ID dialog and the matrix editor; the scan orders H1 to H8, V1 to V8 (eMatrixOrder).
inline constexpr char LeftToRight[] = GT_IMAGES "Icons/LeftToRight.png";
inline constexpr char RightToLeft[] = GT_IMAGES "Icons/RightToLeft.png";
inline constexpr char DragDrop[] = GT_IMAGES "Icons/DragDrop.png";
inline constexpr char AddRemove[] = GT_IMAGES "Icons/AddRemove.png";
inline constexpr char SelectCells[] = GT_IMAGES "Icons/Select.png";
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
inline constexpr char ChannelsFolder[] = GT_IMAGES "Channels/";
inline constexpr char ChannelsRgb[] = GT_IMAGES "Channels/RGB.png";
inline constexpr char ChannelsCmy[] = GT_IMAGES "Channels/CMY.png";
inline constexpr char ChannelsXy[] = GT_IMAGES "Channels/XY.png";
#undef GT_IMAGES
// In the working folder.
inline constexpr char PresetUndef[] = "System/Presets/Undef.png";
inline constexpr char PresetDimmer[] = "System/Presets/Dimmer/Dimmer.png";

// Every file above, for the test that they all exist (the folders are not in it).
inline constexpr const char* All[] = {
    Splash,
    ProgramIcon,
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
    Cut,
    Copy,
    Paste,
    Time,
    SliderCursor,
    PanTiltCursor,
    StartCursor,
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
    PresetUndef,
    PresetDimmer,
};
} // namespace GTPictures
