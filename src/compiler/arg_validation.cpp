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
            WarnUnlessLow(5077, name);
    };
    auto reservedFlagArg = [&](int Value) {
        if (Value < 16)
            WarnUnlessLow(5078, name);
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
            Doubt({4149}, {5030});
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
            Doubt({4120}, {5053});
        newRoomSeen_ = true;
        break;
    case 19:
        newRoomSeen_ = true;
        break;
    case 20:
        if (LogicMissing(static_cast<uint8_t>(a0)))
            Doubt({4121, num(a0)}, {5013});
        break;
    case 22:
        if (a0 == 0)
            Doubt({4118}, {5010});
        if (a0 == in_.LogicNumber)
            Doubt({4117}, {5089});
        if (LogicMissing(static_cast<uint8_t>(a0)))
            Doubt({4156, num(a0)}, {5076});
        break;
    case 30:
        if (!in_.ViewExists[a0])
            Doubt({4122, num(a0)}, {5015});
        break;
    case 32:
        if (!in_.ViewExists[a0])
            Doubt({4123, num(a0)}, {5024});
        break;
    case 37:
    case 147:
        if (a1 > 159 || a2 > 167)
            Doubt({4128}, {5023});
        break;
    case 39:
        if (a1 < 27 || a2 < 27)
            WarnUnlessLow(5077, name);
        break;
    case 41:
        if (!in_.ViewExists[a1])
            Doubt({4124, num(a1)}, {5037});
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
            Doubt({4125}, {5050});
        break;
    case 63:
        if (Level() == leHigh && a0 >= 167)
            Doubt({4126}, {5043});
        else if (a0 >= 167)
            WarnUnlessLow(5043);
        else if (a0 > 120)
            WarnUnlessLow(5042);
        else if (a0 < 16)
            WarnUnlessLow(5041);
        break;
    case 64:
    case 65:
    case 66:
        if (a0 == 0)
            WarnUnlessLow(5082);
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
            Doubt({4127}, {5062});
        if (a0 == 0)
            WarnUnlessLow(5045);
        reservedFlagArg(a4);
        break;
    case 82:
        reservedFlagArg(a4);
        break;
    case 83:
        if (a1 < 2)
            WarnUnlessLow(5102);
        if (a0 == 0)
            WarnUnlessLow(5027);
        reservedFlagArg(a2);
        break;
    case 86:
        if (a0 == 0)
            WarnUnlessLow(5026);
        break;
    case 90:
        if (a0 > 159 || a1 > 167 || a2 > 159 || a3 > 167)
            Doubt({4129}, {5020});
        if (a2 - a0 < 2 || a3 - a1 < 2)
            Doubt({4129}, {5051});
        break;
    case 98:
        if (!in_.SoundExists[a0])
            Doubt({4130, num(a0)}, {5014});
        break;
    case 99:
        if (!in_.SoundExists[a0])
            Doubt({4137, num(a0)}, {5084});
        reservedFlagArg(a1);
        break;
    case 103:
        if (a0 > 24 || a1 > 39)
            Doubt({4131}, {5059});
        break;
    case 105:
        if (a0 > 24 || a1 > 24 || a1 < a0)
            Doubt({4132}, {5011});
        if (a2 != 0 && a2 != 15)
            WarnUnlessLow(5100);
        break;
    case 109:
        if (a0 > 15 || a1 > 15)
            Doubt({4133}, {5029});
        break;
    case 110:
        if (a0 == 0) {
            if (Level() != leLow)
                Fail(4134);
        } else if (a0 >= 100 && a0 <= 109) {
            WarnUnlessLow(5058);
        } else if (a0 > 15) {
            WarnUnlessLow(5057);
        }
        break;
    case 111:
        if (a0 > 3)
            Doubt({4135}, {5044});
        if (a1 > 24 || a2 > 24)
            WarnUnlessLow(5099);
        if (a1 == a2)
            WarnUnlessLow(5048);
        if ((a1 >= a0 && a1 <= a0 + 20) || (a2 >= a0 && a2 <= a0 + 20))
            WarnUnlessLow(5049);
        break;
    case 114:
        if (a0 == 0 && msgText_[a1].size() > 10)
            WarnUnlessLow(5096);
        break;
    case 115:
        if (a2 > 24)
            WarnUnlessLow(5052);
        if (a3 > 39)
            Doubt({4004}, {5080});
        if (a4 > 40)
            WarnUnlessLow(5056);
        break;
    case 121:
        if (a0 > 0 && a1 > 0 && a0 != 1)
            Doubt({4154}, {5065});
        if (a1 == 0 && IsOneOf(a0, {8, 13, 32}))
            Doubt({4155}, {5066});
        if (a0 == 0 && IsOneOf(a1, {71, 72, 73, 75, 76, 77, 79, 80, 81, 82, 83}))
            Doubt({4155}, {5066});
        break;
    case 122:
        ValidateAddToPic(Args);
        break;
    case 127:
    case 176:
    case 178:
        WarnUnlessLow(5087, name);
        break;
    case 129:
        if (!in_.ViewExists[a0])
            Doubt({4144, num(a0)}, {5061});
        break;
    case 130:
        if (a0 > a1)
            Doubt({4145}, {5054});
        if (a0 == a1)
            WarnUnlessLow(5106);
        if (a0 == a1 + 1)
            Doubt({4158}, {5107});
        reservedVarArg(a2);
        break;
    case 142:
        if (in_.LogicNumber != 0)
            WarnUnlessLow(5039);
        if (a0 < 10)
            WarnUnlessLow(5009);
        break;
    case 150:
        if (LogicMissing(static_cast<uint8_t>(a0)))
            Doubt({4153, num(a0)}, {5040});
        if (a2 < 2)
            WarnUnlessLow(5046);
        if (a1 + a2 > 23)
            Doubt({4146}, {5063});
        break;
    case 151:
    case 152:
        if (a1 > 22)
            Doubt({4147}, {5067});
        if (a3 == 0)
            WarnUnlessLow(5105);
        else if (a3 == 1)
            Doubt({4043}, {5103});
        else if (a3 > 36)
            Doubt({4043}, {5104});
        if (a2 < 2 || a2 + a3 > 39)
            Doubt({4148}, {5068});
        break;
    case 154: {
        const bool good = a0 <= 24 && a2 <= 24 && a1 <= 39 && a3 <= 39 && a2 >= a0 && a3 >= a1;
        if (!good) {
            if (Level() == leHigh)
                Fail(4150);
            if (Level() == leMedium) {
                if (a2 < a0 || a3 < a1)
                    Warn(5069);
                if (a0 > 24 || a1 > 39 || a2 > 24 || a3 > 39)
                    Warn(5070);
            }
        }
        if (a4 != 0 && a4 != 15)
            WarnUnlessLow(5100);
        break;
    }
    case 158:
        if (in_.LogicNumber != 0)
            WarnUnlessLow(5047);
        break;
    case 174:
        if (a0 > 167)
            WarnUnlessLow(5071);
        break;
    case 175:
    case 179:
    case 180:
        Doubt({4152, name}, {5088, name});
        break;
    default:
        break;
    }
}

void LogicCompiler::ValidateAddToPic(const std::array<uint8_t, 8> &Args) {
    const int view = Args[0], loop = Args[1], cel = Args[2];
    if (!in_.ViewExists[view]) {
        Doubt({4138, std::to_string(view)}, {5064});
    } else {
        CompileViewShape shape;
        if (in_.ViewShape)
            shape = in_.ViewShape(static_cast<uint8_t>(view));
        if (!shape.Loadable) {
            Warn(5021, std::to_string(view));
        } else if (loop >= static_cast<int>(shape.CelCounts.size())) {
            // A loop that does not exist has no cels to check.
            Doubt({4139, std::to_string(loop), std::to_string(view)}, {5085});
        } else if (cel >= shape.CelCounts[loop]) {
            Doubt({4140, std::to_string(cel), std::to_string(loop), std::to_string(view)}, {5086});
        }
    }
    const int x = Args[3], y = Args[4], priority = Args[5], margin = Args[6];
    if (x > 159 || y > 167)
        Doubt({4141}, {5038});
    if (priority > 15)
        Doubt({4142}, {5079});
    if (priority >= 1 && priority <= 3)
        WarnUnlessLow(5079);
    if (margin > 15)
        WarnUnlessLow(5101);
}

} // namespace halvex
