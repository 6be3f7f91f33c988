/*
 * Gives the library plain value types without behaviour: unscoped enumerations, which turn into
 * integers implicitly but need a cast to come back, and two records copied by value.
 */
#pragma once
// Enumerations and records shared by every part of the library.

#include <array>
#include <cstdint>
#include <string>

namespace halvex {

enum AGIResType : uint8_t {
    rtLogic = 0,
    rtPicture = 1,
    rtSound = 2,
    rtView = 3,
    rtObjects = 4,
    rtWords = 5,
    rtLayout = 6,
    rtMenu = 7,
    rtGlobals = 8,
    rtGame = 9,
    rtText = 10,
    rtWarnings = 11,
    rtNone = 255,
};

enum AGIColors : int32_t {
    agBlack = 0,
    agBlue = 1,
    agGreen = 2,
    agCyan = 3,
    agRed = 4,
    agMagenta = 5,
    agBrown = 6,
    agLtGray = 7,
    agDkGray = 8,
    agLtBlue = 9,
    agLtGreen = 10,
    agLtCyan = 11,
    agLtRed = 12,
    agLtMagenta = 13,
    agYellow = 14,
    agWhite = 15,
    // One past the sixteen colours 0-15, so it does not fit in four bits.
    agNone = 16,
};

// Status values of the CompileGameStatus event.
enum ECStatus : int32_t {
    csCompWords = 0,
    csCompObjects = 1,
    csAddResource = 2,
    csDoneAdding = 3,
    csCompileComplete = 4,
    csWarning = 5,
    csResError = 6,
    csLogicError = 7,
    csCanceled = 8,
};

// Status values of the LoadStatus event.
enum ELStatus : int32_t {
    lsInitialize = 0,
    lsDecompiling = 1,
    lsPropertyFile = 2,
    lsResources = 3,
    lsFinalizing = 4,
};

enum ArgTypeEnum : int32_t {
    atNum = 0,
    atVar = 1,
    atFlag = 2,
    atMsg = 3,
    atSObj = 4,
    atIObj = 5,
    atStr = 6,
    atWord = 7,
    atCtrl = 8,
    // From here on the values lie above 8, the last index ArgTypePrefix and ArgTypeName accept; 9
    // or 10 raises error 9 there.
    atDefStr = 9,
    atVocWrd = 10,
};

enum LogicErrorLevel : int32_t {
    leHigh = 0,
    leMedium = 1,
    leLow = 2,
};

struct TDefine {
    std::string Name;
    std::string Default;
    std::string Value;
    ArgTypeEnum Type = atNum;
    std::string Comment;
};

struct CommandStruct {
    std::string Name;
    uint8_t ArgCount = 0;
    // The braces zero all eight slots and zero is atNum, so an unused slot reads as a number
    // argument; only ArgCount tells them apart.
    std::array<ArgTypeEnum, 8> ArgType{};
};

} // namespace halvex
