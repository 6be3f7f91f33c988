// What the interpreter does with the argument values of an action command, and where that makes
// it misbehave: each finding is an error, a warning or nothing by the error level.

#include "compiler/logic_compiler.h"

namespace halvex {

namespace {

bool IsOneOf(int Value, std::initializer_list<int> Values) {
    for (int v : Values)
        if (v == Value)
            return true;
    return false;
}

} // namespace

void LogicCompiler::ValidateArgs(int32_t CmdNum, const std::array<uint8_t, 8> &Args) {
    const int a0 = Args[0], a1 = Args[1], a2 = Args[2], a3 = Args[3], a4 = Args[4];
    const std::string name = CmdNum >= 0 && CmdNum < static_cast<int32_t>(in_.ActionCommands.size())
                                 ? in_.ActionCommands[CmdNum].Name
                                 : std::string();
    auto num = [](int Value) { return std::to_string(Value); };
    auto reservedVarArg = [&](int Value) {
        if (Value < 27)
            WarnUnlessLow(err::WarnUsingReservedVariableCommandMay, name);
    };
    auto reservedFlagArg = [&](int Value) {
        if (Value < 16)
            WarnUnlessLow(err::WarnUsingReservedFlagCommandMay, name);
        CheckResFlagUse(static_cast<uint8_t>(Value));
    };
    switch (CmdNum) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 165:
    case 166:
    case 167:
    case 168:
        CheckResVarUse(static_cast<uint8_t>(a0), 0);
        if (CmdNum == 167 && a1 == 0)
            Doubt({err::CompDividingZeroCauseAGICrash}, {err::WarnDividingZeroCauseAGICrash});
        break;
    case 3:
        CheckResVarUse(static_cast<uint8_t>(a0), static_cast<uint8_t>(a1));
        break;
    case 12:
    case 13:
    case 14:
        CheckResFlagUse(static_cast<uint8_t>(a0));
        break;
    case 18:
        if (LogicMissing(static_cast<uint8_t>(a0)))
            Doubt({err::CompNewRoomCommandCalledNon}, {err::WarnUsingNewRoomCommandNon});
        newRoomSeen_ = true;
        break;
    case 19:
        newRoomSeen_ = true;
        break;
    case 20:
        if (LogicMissing(static_cast<uint8_t>(a0)))
            Doubt({err::CompInvalidArgumentLoadLogicLogic, num(a0)},
                  {err::WarnAttemptingLoadLogicDoesExist});
        break;
    case 22:
        if (a0 == 0)
            Doubt({err::CompUsingCallCommandLogic0}, {err::WarnUsingCallCommandLogic0});
        if (a0 == in_.LogicNumber)
            Doubt({err::CompRecursivelyCallingLogicCrashAGI},
                  {err::WarnRecursivelyCallingLogicCrashAGI});
        if (LogicMissing(static_cast<uint8_t>(a0)))
            Doubt({err::CompInvalidArgumentCallLogicDoes, num(a0)},
                  {err::WarnAttemptingCallLogicDoesExist});
        break;
    case 30:
        if (!in_.ViewExists[a0])
            Doubt({err::CompInvalidArgumentLoadViewView, num(a0)},
                  {err::WarnAttemptingLoadViewDoesExist});
        break;
    case 32:
        if (!in_.ViewExists[a0])
            Doubt({err::CompInvalidArgumentDiscardViewView, num(a0)},
                  {err::WarnAttemptingDiscardViewDoesExist});
        break;
    case 37:
    case 147:
        if (a1 > 159 || a2 > 167)
            Doubt({err::CompInvalidNewObjectPosition}, {err::WarnObjectPositionOffScreenX});
        break;
    case 39:
        if (a1 < 27 || a2 < 27)
            WarnUnlessLow(err::WarnUsingReservedVariableCommandMay, name);
        break;
    case 41:
        if (!in_.ViewExists[a1])
            Doubt({err::CompInvalidArgumentSetViewView, num(a1)},
                  {err::WarnAttemptingSetViewDoesExist});
        break;
    case 49:
    case 50:
    case 51:
    case 52:
    case 53:
    case 97:
    case 118:
    case 57:
    case 87:
        reservedVarArg(a1);
        break;
    case 54:
        if (a1 < 4 || a1 > 15)
            Doubt({err::CompInvalidArgumentSetPriorityAcceptable},
                  {err::WarnSettingPRIORITY415May});
        break;
    case 63:
        if (Level() == leHigh && a0 >= 167)
            Doubt({err::CompInvalidArgumentSetHorizonCommand},
                  {err::WarnSettingHorizonGreaterThan167});
        else if (a0 >= 167)
            WarnUnlessLow(err::WarnSettingHorizonGreaterThan167);
        else if (a0 > 120)
            WarnUnlessLow(err::WarnSettingHorizonGreaterThan120);
        else if (a0 < 16)
            WarnUnlessLow(err::WarnSettingHorizonLessThan16);
        break;
    case 64:
    case 65:
    case 66:
        if (a0 == 0)
            WarnUnlessLow(err::WarnObjectLandObjectWaterObject);
        break;
    case 69:
        reservedVarArg(a2);
        break;
    case 73:
    case 75:
        reservedFlagArg(a1);
        break;
    case 81:
        if (a1 > 159 || a2 > 167)
            Doubt({err::CompInvalidTargetPosition}, {err::WarnTargetPositionOffScreenX});
        if (a0 == 0)
            WarnUnlessLow(err::WarnUsingMoveObjEgoAutomatically);
        reservedFlagArg(a4);
        break;
    case 82:
        reservedFlagArg(a4);
        break;
    case 83:
        if (a1 < 2)
            WarnUnlessLow(err::WarnObjectCatchEgoIfDISTANCE);
        if (a0 == 0)
            WarnUnlessLow(err::WarnUsingFollowEgoCommandEgo);
        reservedFlagArg(a2);
        break;
    case 86:
        if (a0 == 0)
            WarnUnlessLow(err::WarnEgoDirectionCannotSetUsing);
        break;
    case 90:
        if (a0 > 159 || a1 > 167 || a2 > 159 || a3 > 167)
            Doubt({err::CompInvalidBlockCommandCoordinates}, {err::WarnOneMoreBlockCoordinatesOff});
        if (a2 - a0 < 2 || a3 - a1 < 2)
            Doubt({err::CompInvalidBlockCommandCoordinates}, {err::WarnX2X1Should2Y2});
        break;
    case 98:
        if (!in_.SoundExists[a0])
            Doubt({err::CompInvalidArgumentLoadSoundSound, num(a0)},
                  {err::WarnAttemptingLoadSoundDoesExist});
        break;
    case 99:
        if (!in_.SoundExists[a0])
            Doubt({err::CompInvalidArgumentSoundSoundDoes, num(a0)},
                  {err::WarnAttemptingPlaySoundDoesExist});
        reservedFlagArg(a1);
        break;
    case 103:
        if (a0 > 24 || a1 > 39)
            Doubt({err::CompInvalidCursorPosition}, {err::WarnCursorPositionOffScreenROW});
        break;
    case 105:
        if (a0 > 24 || a1 > 24 || a1 < a0)
            Doubt({err::CompInvalidArgumentsClearLineCommand},
                  {err::WarnUsingClearLineCommandBottom});
        if (a2 != 0 && a2 != 15)
            WarnUnlessLow(err::WarnCOLORValueOtherThan0);
        break;
    case 109:
        if (a0 > 15 || a1 > 15)
            Doubt({err::CompInvalidColorValue}, {err::WarnUsingColorValues15May});
        break;
    case 110:
        if (a0 == 0) {
            if (Level() != leLow)
                Fail(err::CompShakeScreenArgumentMustNon);
        } else if (a0 >= 100 && a0 <= 109) {
            WarnUnlessLow(err::WarnShakeScreenCommandAppearsVardel);
        } else if (a0 > 15) {
            WarnUnlessLow(err::WarnLargeValuesShakeScreenCommand);
        }
        break;
    case 111:
        if (a0 > 3)
            Doubt({err::CompInvalidTOPArgumentConfigureScreen},
                  {err::WarnTOPArgumentTooLargePortions});
        if (a1 > 24 || a2 > 24)
            WarnUnlessLow(err::WarnINPUTLINESTATUSLINE24ResultUndesirable);
        if (a1 == a2)
            WarnUnlessLow(err::WarnINPUTLINESTATUSLINESameWhichUsually);
        if ((a1 >= a0 && a1 <= a0 + 20) || (a2 >= a0 && a2 <= a0 + 20))
            WarnUnlessLow(err::WarnINPUTLINESTATUSLINEInsideGraphicDisplay);
        break;
    case 114:
        if (a0 == 0 && msgText_[a1].size() > 10)
            WarnUnlessLow(err::WarnUsingLongInputPromptUnusual);
        break;
    case 115:
        if (a2 > 24)
            WarnUnlessLow(err::WarnIfROW25PromptString);
        if (a3 > 39)
            Doubt({err::CompInvalidCOLArgumentGetString}, {err::WarnSettingCOL39GetString});
        if (a4 > 40)
            WarnUnlessLow(err::WarnLENGTHMaxStringLengthBut);
        break;
    case 121:
        if (a0 > 0 && a1 > 0 && a0 != 1)
            Doubt({err::CompInvalidArgumentsSetKeyCommand}, {err::WarnSetKeyParametersValidASCII});
        if (a1 == 0 && IsOneOf(a0, {8, 13, 32}))
            Doubt({err::CompInvalidKeycodeArgumentSetKey},
                  {err::WarnAssigningKeycodeValuesCorrespondNormal});
        if (a0 == 0 && IsOneOf(a1, {71, 72, 73, 75, 76, 77, 79, 80, 81, 82, 83}))
            Doubt({err::CompInvalidKeycodeArgumentSetKey},
                  {err::WarnAssigningKeycodeValuesCorrespondNormal});
        break;
    case 122:
        ValidateAddToPic(Args);
        break;
    case 127:
    case 176:
    case 178:
        WarnUnlessLow(err::WarnCommandHasNoFunctionalityMSDOS, name);
        break;
    case 129:
        if (!in_.ViewExists[a0])
            Doubt({err::CompInvalidArgumentShowObjView, num(a0)},
                  {err::WarnUsingShowObjCommandInvalid});
        break;
    case 130:
        if (a0 > a1)
            Doubt({err::CompInvalidArgumentsRandomCommandLower},
                  {err::WarnUsingRandomCommandLowerBound});
        if (a0 == a1)
            WarnUnlessLow(err::WarnWhenUPPERLOWERResultAlways);
        if (a0 == a1 + 1)
            Doubt({err::CompInvalidArgumentsRandomCommandLOWER}, {err::WarnIfLOWERUPPER1AGI});
        reservedVarArg(a2);
        break;
    case 142:
        if (in_.LogicNumber != 0)
            WarnUnlessLow(err::WarnUsingScriptSizeCommandOutside);
        if (a0 < 10)
            WarnUnlessLow(err::WarnLowValuesScriptSizeMost);
        break;
    case 150:
        if (LogicMissing(static_cast<uint8_t>(a0)))
            Doubt({err::CompInvalidArgumentTraceInfoLogic, num(a0)},
                  {err::WarnReferencingLogicDoesExistCrash});
        if (a2 < 2)
            WarnUnlessLow(err::WarnIfHEIGHTLessThan2);
        if (a1 + a2 > 23)
            Doubt({err::CompInvalidArgumentsTraceInfoCommand},
                  {err::WarnROWHEIGHTCombinationSpecifiedFit});
        break;
    case 151:
    case 152:
        if (a1 > 22)
            Doubt({err::CompInvalidArgumentPrintCommandROW}, {err::WarnMessageBoxWonTDraw});
        if (a3 == 0)
            WarnUnlessLow(err::WarnPrintWindowUseDefaultValue);
        else if (a3 == 1)
            Doubt({err::CompInvalidMAXWIDTHValuePrintCommand}, {err::WarnUsingValue1MAXWIDTHCrash});
        else if (a3 > 36)
            Doubt({err::CompInvalidMAXWIDTHValuePrintCommand},
                  {err::WarnPrintWindowDisplayCorrectlyIf});
        if (a2 < 2 || a2 + a3 > 39)
            Doubt({err::CompInvalidArgumentsPrintCommandCOL}, {err::WarnMessageBoxWonTDraw5068});
        break;
    case 154: {
        const bool good = a0 <= 24 && a2 <= 24 && a1 <= 39 && a3 <= 39 && a2 >= a0 && a3 >= a1;
        if (!good) {
            if (Level() == leHigh)
                Fail(err::CompInvalidCursorPositionValuesClear);
            if (Level() == leMedium) {
                if (a2 < a0 || a3 < a1)
                    Warn(err::WarnInvalidCursorPositionClearText);
                if (a0 > 24 || a1 > 39 || a2 > 24 || a3 > 39)
                    Warn(err::WarnInvalidCursorPositionValuesClear);
            }
        }
        if (a4 != 0 && a4 != 15)
            WarnUnlessLow(err::WarnCOLORValueOtherThan0);
        break;
    }
    case 158:
        if (in_.LogicNumber != 0)
            WarnUnlessLow(err::WarnUsingSubmitMenuCommandOutside);
        break;
    case 174:
        if (a0 > 167)
            WarnUnlessLow(err::WarnUsingValue167SetPri);
        break;
    case 175:
    case 179:
    case 180:
        Doubt({err::CompCommandIncompatibleMSDOSAGIInterpreter, name},
              {err::WarnCommandIncompatibleMSDOSAGIInterpreter, name});
        break;
    default:
        break;
    }
}

void LogicCompiler::ValidateAddToPic(const std::array<uint8_t, 8> &Args) {
    const int view = Args[0], loop = Args[1], cel = Args[2];
    if (!in_.ViewExists[view]) {
        Doubt({err::CompInvalidArgumentAddPicView, std::to_string(view)},
              {err::WarnUsingAddPicCommandInvalid});
    } else {
        CompileViewShape shape;
        if (in_.ViewShape)
            shape = in_.ViewShape(static_cast<uint8_t>(view));
        if (!shape.Loadable) {
            Warn(err::WarnUnableValidateAddPicArguments, std::to_string(view));
        } else if (loop >= static_cast<int>(shape.CelCounts.size())) {
            // A loop that does not exist has no cels to check.
            Doubt({err::CompInvalidArgumentAddPicLoop, std::to_string(loop), std::to_string(view)},
                  {err::WarnUsingAddPicCommandInvalid5085});
        } else if (cel >= shape.CelCounts[loop]) {
            Doubt({err::CompInvalidArgumentAddPicCel, std::to_string(cel), std::to_string(loop),
                   std::to_string(view)},
                  {err::WarnUsingAddPicCommandInvalid5086});
        }
    }
    const int x = Args[3], y = Args[4], priority = Args[5], margin = Args[6];
    if (x > 159 || y > 167)
        Doubt({err::CompInvalidAddPicPosition}, {err::WarnPositionOffScreenX159});
    if (priority > 15)
        Doubt({err::CompInvalidPRIORITYValueAddPic}, {err::WarnSettingPRIORITY123});
    if (priority >= 1 && priority <= 3)
        WarnUnlessLow(err::WarnSettingPRIORITY123);
    if (margin > 15)
        WarnUnlessLow(err::WarnMGNValues15CauseUnexepected);
}

} // namespace halvex
