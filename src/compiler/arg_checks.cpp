// The argument checks of the action commands as rows keyed by the codes of the command table: one
// row per command and argument that has a check, in the order the checks run. Picture positions are
// x 0-159 and y 0-167, text positions row 0-24 and column 0-39; v0-v26 are the reserved variables
// and f0-f15 the reserved flags for these checks.

#include "compiler/arg_checks.h"

#include <algorithm>
#include <iterator>

#include "halvex/error_ids.h"

namespace halvex {
namespace {

using Kind = ArgCheckKind;
constexpr ArgText kValue = ArgText::Value;
constexpr ArgText kName = ArgText::CommandName;

// --- conditions on argument A (a point or a box starts at A)

template <int K> bool Is(const ArgFacts &F, int A) {
    return F.Args[A] == K;
}
template <int K> bool Below(const ArgFacts &F, int A) {
    return F.Args[A] < K;
}
template <int K> bool Above(const ArgFacts &F, int A) {
    return F.Args[A] > K;
}
template <int Low, int High> bool Within(const ArgFacts &F, int A) {
    return F.Args[A] >= Low && F.Args[A] <= High;
}
template <int Low, int High> bool Outside(const ArgFacts &F, int A) {
    return !Within<Low, High>(F, A);
}
template <int X, int Y> bool NeitherOf(const ArgFacts &F, int A) {
    return F.Args[A] != X && F.Args[A] != Y;
}
// Either value of the pair A, A + 1 is below K.
template <int K> bool PairBelow(const ArgFacts &F, int A) {
    return F.Args[A] < K || F.Args[A + 1] < K;
}
// The point A, A + 1 lies beyond X or Y.
template <int X, int Y> bool PointOff(const ArgFacts &F, int A) {
    return F.Args[A] > X || F.Args[A + 1] > Y;
}
// The box of corners (A, A + 1) and (A + 2, A + 3) reaches beyond X or Y.
template <int X, int Y> bool BoxOff(const ArgFacts &F, int A) {
    return PointOff<X, Y>(F, A) || PointOff<X, Y>(F, A + 2);
}
// The second corner of the box lies before the first.
bool BoxInverted(const ArgFacts &F, int A) {
    return F.Args[A + 2] < F.Args[A] || F.Args[A + 3] < F.Args[A + 1];
}
// A block narrower or lower than 2 (negative sizes included).
bool BoxThin(const ArgFacts &F, int A) {
    return F.Args[A + 2] - F.Args[A] < 2 || F.Args[A + 3] - F.Args[A + 1] < 2;
}
bool AboveNext(const ArgFacts &F, int A) {
    return F.Args[A] > F.Args[A + 1];
}
bool SameAsNext(const ArgFacts &F, int A) {
    return F.Args[A] == F.Args[A + 1];
}
bool OneAboveNext(const ArgFacts &F, int A) {
    return F.Args[A] == F.Args[A + 1] + 1;
}
template <int K> bool SumAbove(const ArgFacts &F, int A) {
    return F.Args[A] + F.Args[A + 1] > K;
}

bool LogicMissing(const ArgFacts &F, int A) {
    return !F.In.LogicExists[F.Args[A]];
}
bool ViewMissing(const ArgFacts &F, int A) {
    return !F.In.ViewExists[F.Args[A]];
}
bool ViewFound(const ArgFacts &F, int A) {
    return F.In.ViewExists[F.Args[A]];
}
bool SoundMissing(const ArgFacts &F, int A) {
    return !F.In.SoundExists[F.Args[A]];
}
bool ThisLogic(const ArgFacts &F, int A) {
    return F.Args[A] == F.In.LogicNumber;
}
bool NotLogicZero(const ArgFacts &F, int) {
    return F.In.LogicNumber != 0;
}

// --- conditions of single commands

// clear.lines: rows past the screen, or the last row above the first.
bool LinesOff(const ArgFacts &F, int A) {
    return F.Args[A] > 24 || F.Args[A + 1] > 24 || F.Args[A + 1] < F.Args[A];
}
// shake.screen: a count that is neither 1-15 nor one of the palette shakes 100-109.
bool ShakeCountOdd(const ArgFacts &F, int A) {
    return F.Args[A] > 15 && !Within<100, 109>(F, A);
}
// configure.screen: the input or status line (A + 1, A + 2) lies within the 21 rows of the
// picture that start at row A.
bool LineOnPicture(const ArgFacts &F, int A) {
    const int top = F.Args[A];
    const auto onPicture = [top](int Row) { return Row >= top && Row <= top + 20; };
    return onPicture(F.Args[A + 1]) || onPicture(F.Args[A + 2]);
}
// set.string: the input prompt (string 0) set to a message of more than 10 characters.
bool LongPrompt(const ArgFacts &F, int A) {
    return F.Args[A] == 0 && F.Messages[F.Args[A + 1]].size() > 10;
}
// set.key: an ASCII value and a key code given together.
bool AsciiAndKeyCode(const ArgFacts &F, int A) {
    return F.Args[A] > 0 && F.Args[A + 1] > 0 && F.Args[A] != 1;
}
// set.key: an ASCII value of a key that the interpreter handles itself (backspace, enter, space).
bool ReservedAscii(const ArgFacts &F, int A) {
    constexpr std::array<int, 3> kReserved = {8, 13, 32};
    return F.Args[A + 1] == 0 &&
           std::find(kReserved.begin(), kReserved.end(), F.Args[A]) != kReserved.end();
}
// set.key: a key code of the cursor block that the interpreter handles itself.
bool ReservedKeyCode(const ArgFacts &F, int A) {
    constexpr std::array<int, 11> kReserved = {71, 72, 73, 75, 76, 77, 79, 80, 81, 82, 83};
    return F.Args[A] == 0 &&
           std::find(kReserved.begin(), kReserved.end(), F.Args[A + 1]) != kReserved.end();
}
// print.at: a column before 2 or a window past column 39.
bool WindowOff(const ArgFacts &F, int A) {
    return F.Args[A] < 2 || F.Args[A] + F.Args[A + 1] > 39;
}

// --- rows

constexpr ArgCheck ErrorOrWarning(uint8_t Command, uint8_t Arg, ArgTest When, int Error,
                                  int Warning, ArgText Text = ArgText::None) {
    return {Command, Arg, Kind::ErrorOrWarning, When, Error, Warning, Text};
}
constexpr ArgCheck OnlyWarning(uint8_t Command, uint8_t Arg, ArgTest When, int Warning,
                               ArgText Text = ArgText::None) {
    return {Command, Arg, Kind::Warning, When, 0, Warning, Text};
}
constexpr ArgCheck ErrorUnlessLow(uint8_t Command, uint8_t Arg, ArgTest When, int Error) {
    return {Command, Arg, Kind::ErrorUnlessLow, When, Error};
}
constexpr ArgCheck Effect(uint8_t Command, uint8_t Arg, Kind What, ArgTest When = nullptr) {
    return {Command, Arg, What, When};
}
// The command stores a value into variable Arg, which should not be a reserved variable.
constexpr ArgCheck StoresInto(uint8_t Command, uint8_t Arg) {
    return OnlyWarning(Command, Arg, Below<27>, err::WarnUsingReservedVariableCommandMay, kName);
}
// The command sets flag Arg when it is done, which should not be a reserved flag; a ReservedFlag
// row after it checks the change of the flag itself.
constexpr ArgCheck FlagWhenDone(uint8_t Command, uint8_t Arg) {
    return OnlyWarning(Command, Arg, Below<16>, err::WarnUsingReservedFlagCommandMay, kName);
}

constexpr ArgCheck kArgChecks[] = {
    // increment
    Effect(1, 0, Kind::ReservedVariable),
    // decrement
    Effect(2, 0, Kind::ReservedVariable),
    // assignn
    Effect(3, 0, Kind::AssignedVariable),
    // assignv
    Effect(4, 0, Kind::ReservedVariable),
    // addn
    Effect(5, 0, Kind::ReservedVariable),
    // addv
    Effect(6, 0, Kind::ReservedVariable),
    // subn
    Effect(7, 0, Kind::ReservedVariable),
    // subv
    Effect(8, 0, Kind::ReservedVariable),
    // rindirect
    Effect(10, 0, Kind::ReservedVariable),
    // set
    Effect(12, 0, Kind::ReservedFlag),
    // reset
    Effect(13, 0, Kind::ReservedFlag),
    // toggle
    Effect(14, 0, Kind::ReservedFlag),
    // new.room
    ErrorOrWarning(18, 0, LogicMissing, err::CompNewRoomCommandCalledNon,
                   err::WarnUsingNewRoomCommandNon),
    Effect(18, 0, Kind::NewRoom),
    // new.room.v
    Effect(19, 0, Kind::NewRoom),
    // load.logics
    ErrorOrWarning(20, 0, LogicMissing, err::CompInvalidArgumentLoadLogicLogic,
                   err::WarnAttemptingLoadLogicDoesExist, kValue),
    // call
    ErrorOrWarning(22, 0, Is<0>, err::CompUsingCallCommandLogic0, err::WarnUsingCallCommandLogic0),
    ErrorOrWarning(22, 0, ThisLogic, err::CompRecursivelyCallingLogicCrashAGI,
                   err::WarnRecursivelyCallingLogicCrashAGI),
    ErrorOrWarning(22, 0, LogicMissing, err::CompInvalidArgumentCallLogicDoes,
                   err::WarnAttemptingCallLogicDoesExist, kValue),
    // load.view
    ErrorOrWarning(30, 0, ViewMissing, err::CompInvalidArgumentLoadViewView,
                   err::WarnAttemptingLoadViewDoesExist, kValue),
    // discard.view
    ErrorOrWarning(32, 0, ViewMissing, err::CompInvalidArgumentDiscardViewView,
                   err::WarnAttemptingDiscardViewDoesExist, kValue),
    // position
    ErrorOrWarning(37, 1, PointOff<159, 167>, err::CompInvalidNewObjectPosition,
                   err::WarnObjectPositionOffScreenX),
    // get.posn
    OnlyWarning(39, 1, PairBelow<27>, err::WarnUsingReservedVariableCommandMay, kName),
    // set.view
    ErrorOrWarning(41, 1, ViewMissing, err::CompInvalidArgumentSetViewView,
                   err::WarnAttemptingSetViewDoesExist, kValue),
    // last.cel
    StoresInto(49, 1),
    // current.cel
    StoresInto(50, 1),
    // current.loop
    StoresInto(51, 1),
    // current.view
    StoresInto(52, 1),
    // number.of.loops
    StoresInto(53, 1),
    // set.priority
    ErrorOrWarning(54, 1, Outside<4, 15>, err::CompInvalidArgumentSetPriorityAcceptable,
                   err::WarnSettingPRIORITY415May),
    // get.priority
    StoresInto(57, 1),
    // set.horizon
    ErrorOrWarning(63, 0, Above<166>, err::CompInvalidArgumentSetHorizonCommand,
                   err::WarnSettingHorizonGreaterThan167),
    OnlyWarning(63, 0, Within<121, 166>, err::WarnSettingHorizonGreaterThan120),
    OnlyWarning(63, 0, Below<16>, err::WarnSettingHorizonLessThan16),
    // object.on.water
    OnlyWarning(64, 0, Is<0>, err::WarnObjectLandObjectWaterObject),
    // object.on.land
    OnlyWarning(65, 0, Is<0>, err::WarnObjectLandObjectWaterObject),
    // object.on.anything
    OnlyWarning(66, 0, Is<0>, err::WarnObjectLandObjectWaterObject),
    // distance
    StoresInto(69, 2),
    // end.of.loop
    FlagWhenDone(73, 1),
    Effect(73, 1, Kind::ReservedFlag),
    // reverse.loop
    FlagWhenDone(75, 1),
    Effect(75, 1, Kind::ReservedFlag),
    // move.obj
    ErrorOrWarning(81, 1, PointOff<159, 167>, err::CompInvalidTargetPosition,
                   err::WarnTargetPositionOffScreenX),
    OnlyWarning(81, 0, Is<0>, err::WarnUsingMoveObjEgoAutomatically),
    FlagWhenDone(81, 4),
    Effect(81, 4, Kind::ReservedFlag),
    // move.obj.v
    FlagWhenDone(82, 4),
    Effect(82, 4, Kind::ReservedFlag),
    // follow.ego
    OnlyWarning(83, 1, Below<2>, err::WarnObjectCatchEgoIfDISTANCE),
    OnlyWarning(83, 0, Is<0>, err::WarnUsingFollowEgoCommandEgo),
    FlagWhenDone(83, 2),
    Effect(83, 2, Kind::ReservedFlag),
    // set.dir
    OnlyWarning(86, 0, Is<0>, err::WarnEgoDirectionCannotSetUsing),
    // get.dir
    StoresInto(87, 1),
    // block
    ErrorOrWarning(90, 0, BoxOff<159, 167>, err::CompInvalidBlockCommandCoordinates,
                   err::WarnOneMoreBlockCoordinatesOff),
    ErrorOrWarning(90, 0, BoxThin, err::CompInvalidBlockCommandCoordinates, err::WarnX2X1Should2Y2),
    // get.room.v
    StoresInto(97, 1),
    // load.sound
    ErrorOrWarning(98, 0, SoundMissing, err::CompInvalidArgumentLoadSoundSound,
                   err::WarnAttemptingLoadSoundDoesExist, kValue),
    // sound
    ErrorOrWarning(99, 0, SoundMissing, err::CompInvalidArgumentSoundSoundDoes,
                   err::WarnAttemptingPlaySoundDoesExist, kValue),
    FlagWhenDone(99, 1),
    Effect(99, 1, Kind::ReservedFlag),
    // display
    ErrorOrWarning(103, 0, PointOff<24, 39>, err::CompInvalidCursorPosition,
                   err::WarnCursorPositionOffScreenROW),
    // clear.lines
    ErrorOrWarning(105, 0, LinesOff, err::CompInvalidArgumentsClearLineCommand,
                   err::WarnUsingClearLineCommandBottom),
    OnlyWarning(105, 2, NeitherOf<0, 15>, err::WarnCOLORValueOtherThan0),
    // set.text.attribute
    ErrorOrWarning(109, 0, PointOff<15, 15>, err::CompInvalidColorValue,
                   err::WarnUsingColorValues15May),
    // shake.screen
    ErrorUnlessLow(110, 0, Is<0>, err::CompShakeScreenArgumentMustNon),
    OnlyWarning(110, 0, Within<100, 109>, err::WarnShakeScreenCommandAppearsVardel),
    OnlyWarning(110, 0, ShakeCountOdd, err::WarnLargeValuesShakeScreenCommand),
    // configure.screen
    ErrorOrWarning(111, 0, Above<3>, err::CompInvalidTOPArgumentConfigureScreen,
                   err::WarnTOPArgumentTooLargePortions),
    OnlyWarning(111, 1, PointOff<24, 24>, err::WarnINPUTLINESTATUSLINE24ResultUndesirable),
    OnlyWarning(111, 1, SameAsNext, err::WarnINPUTLINESTATUSLINESameWhichUsually),
    OnlyWarning(111, 0, LineOnPicture, err::WarnINPUTLINESTATUSLINEInsideGraphicDisplay),
    // set.string
    OnlyWarning(114, 0, LongPrompt, err::WarnUsingLongInputPromptUnusual),
    // get.string
    OnlyWarning(115, 2, Above<24>, err::WarnIfROW25PromptString),
    ErrorOrWarning(115, 3, Above<39>, err::CompInvalidCOLArgumentGetString,
                   err::WarnSettingCOL39GetString),
    OnlyWarning(115, 4, Above<40>, err::WarnLENGTHMaxStringLengthBut),
    // get.num
    StoresInto(118, 1),
    // set.key
    ErrorOrWarning(121, 0, AsciiAndKeyCode, err::CompInvalidArgumentsSetKeyCommand,
                   err::WarnSetKeyParametersValidASCII),
    ErrorOrWarning(121, 0, ReservedAscii, err::CompInvalidKeycodeArgumentSetKey,
                   err::WarnAssigningKeycodeValuesCorrespondNormal),
    ErrorOrWarning(121, 0, ReservedKeyCode, err::CompInvalidKeycodeArgumentSetKey,
                   err::WarnAssigningKeycodeValuesCorrespondNormal),
    // add.to.pic
    ErrorOrWarning(122, 0, ViewMissing, err::CompInvalidArgumentAddPicView,
                   err::WarnUsingAddPicCommandInvalid, kValue),
    Effect(122, 0, Kind::ViewCels, ViewFound),
    ErrorOrWarning(122, 3, PointOff<159, 167>, err::CompInvalidAddPicPosition,
                   err::WarnPositionOffScreenX159),
    ErrorOrWarning(122, 5, Above<15>, err::CompInvalidPRIORITYValueAddPic,
                   err::WarnSettingPRIORITY123),
    OnlyWarning(122, 5, Within<1, 3>, err::WarnSettingPRIORITY123),
    OnlyWarning(122, 6, Above<15>, err::WarnMGNValues15CauseUnexepected),
    // init.disk
    OnlyWarning(127, 0, nullptr, err::WarnCommandHasNoFunctionalityMSDOS, kName),
    // show.obj
    ErrorOrWarning(129, 0, ViewMissing, err::CompInvalidArgumentShowObjView,
                   err::WarnUsingShowObjCommandInvalid, kValue),
    // random
    ErrorOrWarning(130, 0, AboveNext, err::CompInvalidArgumentsRandomCommandLower,
                   err::WarnUsingRandomCommandLowerBound),
    OnlyWarning(130, 0, SameAsNext, err::WarnWhenUPPERLOWERResultAlways),
    ErrorOrWarning(130, 0, OneAboveNext, err::CompInvalidArgumentsRandomCommandLOWER,
                   err::WarnIfLOWERUPPER1AGI),
    StoresInto(130, 2),
    // script.size
    OnlyWarning(142, 0, NotLogicZero, err::WarnUsingScriptSizeCommandOutside),
    OnlyWarning(142, 0, Below<10>, err::WarnLowValuesScriptSizeMost),
    // reposition.to
    ErrorOrWarning(147, 1, PointOff<159, 167>, err::CompInvalidNewObjectPosition,
                   err::WarnObjectPositionOffScreenX),
    // trace.info
    ErrorOrWarning(150, 0, LogicMissing, err::CompInvalidArgumentTraceInfoLogic,
                   err::WarnReferencingLogicDoesExistCrash, kValue),
    OnlyWarning(150, 2, Below<2>, err::WarnIfHEIGHTLessThan2),
    ErrorOrWarning(150, 1, SumAbove<23>, err::CompInvalidArgumentsTraceInfoCommand,
                   err::WarnROWHEIGHTCombinationSpecifiedFit),
    // print.at
    ErrorOrWarning(151, 1, Above<22>, err::CompInvalidArgumentPrintCommandROW,
                   err::WarnMessageBoxWonTDraw),
    OnlyWarning(151, 3, Is<0>, err::WarnPrintWindowUseDefaultValue),
    ErrorOrWarning(151, 3, Is<1>, err::CompInvalidMAXWIDTHValuePrintCommand,
                   err::WarnUsingValue1MAXWIDTHCrash),
    ErrorOrWarning(151, 3, Above<36>, err::CompInvalidMAXWIDTHValuePrintCommand,
                   err::WarnPrintWindowDisplayCorrectlyIf),
    ErrorOrWarning(151, 2, WindowOff, err::CompInvalidArgumentsPrintCommandCOL,
                   err::WarnMessageBoxWonTDraw5068),
    // print.at.v
    ErrorOrWarning(152, 1, Above<22>, err::CompInvalidArgumentPrintCommandROW,
                   err::WarnMessageBoxWonTDraw),
    OnlyWarning(152, 3, Is<0>, err::WarnPrintWindowUseDefaultValue),
    ErrorOrWarning(152, 3, Is<1>, err::CompInvalidMAXWIDTHValuePrintCommand,
                   err::WarnUsingValue1MAXWIDTHCrash),
    ErrorOrWarning(152, 3, Above<36>, err::CompInvalidMAXWIDTHValuePrintCommand,
                   err::WarnPrintWindowDisplayCorrectlyIf),
    ErrorOrWarning(152, 2, WindowOff, err::CompInvalidArgumentsPrintCommandCOL,
                   err::WarnMessageBoxWonTDraw5068),
    // clear.text.rect
    ErrorOrWarning(154, 0, BoxInverted, err::CompInvalidCursorPositionValuesClear,
                   err::WarnInvalidCursorPositionClearText),
    ErrorOrWarning(154, 0, BoxOff<24, 39>, err::CompInvalidCursorPositionValuesClear,
                   err::WarnInvalidCursorPositionValuesClear),
    OnlyWarning(154, 4, NeitherOf<0, 15>, err::WarnCOLORValueOtherThan0),
    // submit.menu
    OnlyWarning(158, 0, NotLogicZero, err::WarnUsingSubmitMenuCommandOutside),
    // mul.n
    Effect(165, 0, Kind::ReservedVariable),
    // mul.v
    Effect(166, 0, Kind::ReservedVariable),
    // div.n
    Effect(167, 0, Kind::ReservedVariable),
    ErrorOrWarning(167, 1, Is<0>, err::CompDividingZeroCauseAGICrash,
                   err::WarnDividingZeroCauseAGICrash),
    // div.v
    Effect(168, 0, Kind::ReservedVariable),
    // set.pri.base
    OnlyWarning(174, 0, Above<167>, err::WarnUsingValue167SetPri),
    // discard.sound
    ErrorOrWarning(175, 0, nullptr, err::CompCommandIncompatibleMSDOSAGIInterpreter,
                   err::WarnCommandIncompatibleMSDOSAGIInterpreter, kName),
    // hide.mouse
    OnlyWarning(176, 0, nullptr, err::WarnCommandHasNoFunctionalityMSDOS, kName),
    // show.mouse
    OnlyWarning(178, 0, nullptr, err::WarnCommandHasNoFunctionalityMSDOS, kName),
    // fence.mouse
    ErrorOrWarning(179, 0, nullptr, err::CompCommandIncompatibleMSDOSAGIInterpreter,
                   err::WarnCommandIncompatibleMSDOSAGIInterpreter, kName),
    // mouse.posn
    ErrorOrWarning(180, 0, nullptr, err::CompCommandIncompatibleMSDOSAGIInterpreter,
                   err::WarnCommandIncompatibleMSDOSAGIInterpreter, kName),
};

// Orders rows, and rows against a command code, by their command.
struct ByCommand {
    constexpr bool operator()(const ArgCheck &A, const ArgCheck &B) const {
        return A.Command < B.Command;
    }
    constexpr bool operator()(const ArgCheck &A, int32_t Command) const {
        return A.Command < Command;
    }
    constexpr bool operator()(int32_t Command, const ArgCheck &B) const {
        return Command < B.Command;
    }
};
static_assert(std::is_sorted(std::begin(kArgChecks), std::end(kArgChecks), ByCommand{}),
              "the rows of a command lie together, in command order");

} // namespace

std::span<const ArgCheck> ArgChecksOf(int32_t Command) {
    const auto [first, last] =
        std::equal_range(std::begin(kArgChecks), std::end(kArgChecks), Command, ByCommand{});
    return {first, last};
}

} // namespace halvex
