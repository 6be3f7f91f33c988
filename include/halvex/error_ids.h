/*
 * Turns three lists of name and number pairs into compile-time constants, and the first list also
 * into a table that can be walked at run time. Each list is a macro that applies another macro to
 * every pair, so a constant and its table entry come from the same line and cannot drift apart.
 * Message ids and the ids with their own text share the namespace err, while plain numbers go into
 * err::plain. The two kinds are compared differently: FileNotFound is 524 in err and reaches a
 * host as 0x8004020C through LibErrorNumber, whereas err::plain::FileNotFound is 53 and is
 * compared as it is.
 */
#pragma once
// Named constants for the library's message ids. A library error's number is
// LibErrorNumber(id) (0x80040000 + id); a host compares AGIError::Number() against it:
//
//     catch (const halvex::AGIError &e) {
//         if (e.Number() == halvex::LibErrorNumber(halvex::err::FileNotFound)) ...
//         if (e.Number() == halvex::err::plain::SubscriptOutOfRange) ...
//     }
//
// Adding a message: put its text into the message table (src/base/message_table.cpp, in id order)
// and one line `X(Name, id)` into HALVEX_MESSAGE_IDS below, in id order. A test checks that every
// name here has a text in the table and every text has a name, that the ids of HALVEX_OWN_TEXT_IDS
// have no text, and that every plain number with a standard text has a name. The library raises
// every id by its name (scripts/check-error-ids).

#include <array>

// The pairs follow each other without a separator, so the macro passed as X has to bring its own
// semicolon or comma. Each line must end in a backslash, or the rest of the list drops out of the
// macro; a // comment inside would swallow the lines after it, because lines are joined before
// comments are removed. Ids have gaps (508 is followed by 510), so they cannot serve as array
// positions. Some names differ only in letter case, such as CompInvalidArgumentsRandomCommandLower
// (4145) and CompInvalidArgumentsRandomCommandLOWER (4158), so check the case when using one.
#define HALVEX_MESSAGE_IDS(X)                                                                      \
    X(GameAlreadyOpen, 501)                                                                        \
    X(FileAccessError, 502)                                                                        \
    X(TempDirFileError, 503)                                                                       \
    X(PictureDecompressError, 504)                                                                 \
    X(InvalidResourceLocation, 505)                                                                \
    X(InvalidResourceDataAt, 506)                                                                  \
    X(ResourceReadError, 507)                                                                      \
    X(TemplateMissingPropertyFile, 508)                                                            \
    X(NewResourceInGame, 510)                                                                      \
    X(ResourceAlreadyLoaded, 511)                                                                  \
    X(ReadPastEnd, 513)                                                                            \
    X(NegativePosition, 514)                                                                       \
    X(PositionPastEnd, 515)                                                                        \
    X(ResourceTooBig, 516)                                                                         \
    X(WritePastEnd, 517)                                                                           \
    X(NegativeLineIndex, 518)                                                                      \
    X(LineIndexTooBig, 519)                                                                        \
    X(StringListAssignType, 520)                                                                   \
    X(FileNotFound, 524)                                                                           \
    X(InvalidWordsTok, 529)                                                                        \
    X(SetGameIDError, 530)                                                                         \
    X(InvalidCelHeight, 532)                                                                       \
    X(InvalidCelWidth, 533)                                                                        \
    X(TooManyLoops, 537)                                                                           \
    X(InvalidMirrorLoop, 539)                                                                      \
    X(LoopMirrorsItself, 540)                                                                      \
    X(NotAGameDirectory, 541)                                                                      \
    X(NotADirectoryFile, 542)                                                                      \
    X(UnsupportedVersion, 543)                                                                     \
    X(LoadResourcesError, 545)                                                                     \
    X(NoSourceToCompile, 546)                                                                      \
    X(TempFileError, 547)                                                                          \
    X(InvalidResourceData, 548)                                                                    \
    X(LoopAlreadyMirror, 550)                                                                      \
    X(LoopAlreadyMirrored, 551)                                                                    \
    X(TooManyCels, 552)                                                                            \
    X(CelStartPastEnd, 553)                                                                        \
    X(InvalidCelData, 555)                                                                         \
    X(InvalidTransparentColor, 556)                                                                \
    X(UnsignedOverflow, 557)                                                                       \
    X(ExpandResourceError, 559)                                                                    \
    X(SetSourceDirError, 561)                                                                      \
    X(NotLoaded, 563)                                                                              \
    X(LoadTracksError, 565)                                                                        \
    X(CompileSoundError, 566)                                                                      \
    X(SetSoundError, 567)                                                                          \
    X(TooManyObjects, 569)                                                                         \
    X(AddItemError, 571)                                                                           \
    X(AddWordError, 572)                                                                           \
    X(DeleteWordError, 573)                                                                        \
    X(InvalidWordIndex, 574)                                                                       \
    X(InvalidGroupNumber, 575)                                                                     \
    X(GroupExists, 576)                                                                            \
    X(RenumberGroupError, 577)                                                                     \
    X(AddGroupError, 578)                                                                          \
    X(WordExists, 579)                                                                             \
    X(AddWordInvalidGroup, 581)                                                                    \
    X(SaveResourceFileError, 582)                                                                  \
    X(DeleteMissingGroup, 583)                                                                     \
    X(DeleteMissingWord, 584)                                                                      \
    X(WordNotFound, 586)                                                                           \
    X(InvalidGroupIndex, 588)                                                                      \
    X(UnhandledCompileError, 591)                                                                  \
    X(TooManyVolFiles, 593)                                                                        \
    X(ExtractResourceError, 595)                                                                   \
    X(MidiBuildError, 596)                                                                         \
    X(IncompatibleVersion, 597)                                                                    \
    X(InvalidSoundData, 598)                                                                       \
    X(NoResourceFilename, 599)                                                                     \
    X(ExportNoData, 601)                                                                           \
    X(ResourceIndexInUse, 602)                                                                     \
    X(ImportNoFilename, 604)                                                                       \
    X(ImportFileError, 605)                                                                        \
    X(LoadFileNotFound, 606)                                                                       \
    X(CelBitmapError, 607)                                                                         \
    X(PictureBitmapError, 610)                                                                     \
    X(NoMirrorLoop, 611)                                                                           \
    X(DeleteLastCel, 612)                                                                          \
    X(DeleteLastLoop, 613)                                                                         \
    X(InvalidCelDataFormat, 614)                                                                   \
    X(SaveNoFilename, 615)                                                                         \
    X(CompileNoFilename, 616)                                                                      \
    X(InvalidResourceNumber, 617)                                                                  \
    X(CompileNotInGame, 618)                                                                       \
    X(InvalidInsertionPoint, 620)                                                                  \
    X(PicturePointOutOfBounds, 621)                                                                \
    X(DuplicateResourceID, 623)                                                                    \
    X(ResourceSizeError, 625)                                                                      \
    X(LoadNoFile, 626)                                                                             \
    X(PlaySoundError, 628)                                                                         \
    X(SoundAlreadyPlaying, 629)                                                                    \
    X(NotAValidDirectory, 630)                                                                     \
    X(CreateGameError, 631)                                                                        \
    X(CompileViewError, 632)                                                                       \
    X(OpenGameWarnings, 636)                                                                       \
    X(NewGameWarnings, 637)                                                                        \
    X(AddToVolError, 638)                                                                          \
    X(NewVolFileError, 640)                                                                        \
    X(VersionChangeError, 641)                                                                     \
    X(NewWhileLoaded, 642)                                                                         \
    X(SetViewError, 643)                                                                           \
    X(CloseGameError, 644)                                                                         \
    X(LogicsAddError, 645)                                                                         \
    X(LoadLogicError, 646)                                                                         \
    X(PicturesAddError, 647)                                                                       \
    X(LoadPictureError, 648)                                                                       \
    X(ViewsAddError, 649)                                                                          \
    X(LoadViewError, 650)                                                                          \
    X(SoundsAddError, 651)                                                                         \
    X(LoadSoundError, 652)                                                                         \
    X(CelsAddError, 653)                                                                           \
    X(CompressCelDataError, 654)                                                                   \
    X(MissingMoxFile, 655)                                                                         \
    X(NextCharError, 656)                                                                          \
    X(NextCommandError, 657)                                                                       \
    X(CompileAGIError, 658)                                                                        \
    X(CompileSpecialError, 659)                                                                    \
    X(ValidateDefValueError, 660)                                                                  \
    X(LoopsRemoveError, 661)                                                                       \
    X(SourceSaveError, 663)                                                                        \
    X(InvalidMoxFile, 665)                                                                         \
    X(NullResourceID, 667)                                                                         \
    X(ExportNotInGame, 668)                                                                        \
    X(RenumberInUse, 669)                                                                          \
    X(RenumberError, 670)                                                                          \
    X(ExportError, 671)                                                                            \
    X(WordsTokCompileError, 672)                                                                   \
    X(AddWordMethodError, 673)                                                                     \
    X(ObjectCompileError, 674)                                                                     \
    X(StringListEmpty, 676)                                                                        \
    X(GameIDNotLoaded, 677)                                                                        \
    X(ResFileReadOnly, 680)                                                                        \
    X(InvalidSoundFile, 681)                                                                       \
    X(TemplateCopyError, 683)                                                                      \
    X(OpenNewGameError, 684)                                                                       \
    X(NewGameError, 685)                                                                           \
    X(IDMethodError, 686)                                                                          \
    X(NewGameDirHasGame, 687)                                                                      \
    X(InvalidPropertyGameID, 690)                                                                  \
    X(InvalidPropertyVersion, 691)                                                                 \
    X(InvalidObjectFile, 692)                                                                      \
    X(GameFileNotLoaded, 693)                                                                      \
    X(V3GameIDTooLong, 694)                                                                        \
    X(DeleteGroupError, 695)                                                                       \
    X(RenumberMissingGroup, 696)                                                                   \
    X(RenumberGroupExists, 697)                                                                    \
    X(CompExpectedAfterGotoStatement, 4001)                                                        \
    X(CompExpectedStartIfStatement, 4002)                                                          \
    X(CompExpectedAfterGotoArgument, 4003)                                                         \
    X(CompInvalidCOLArgumentGetString, 4004)                                                       \
    X(CompInvalidCharacterMessageText, 4005)                                                       \
    X(CompExtendedCharactersShouldUsedMessage, 4006)                                               \
    X(CompExpectedEndStatement, 4007)                                                              \
    X(CompAllowedUnlessFollowingIfElse, 4008)                                                      \
    X(CompExpected, 4009)                                                                          \
    X(CompEndAnyCommandBlocks, 4010)                                                               \
    X(CompRequiredBeforeElse, 4011)                                                                \
    X(CompAlreadyDefinedLogic, 4012)                                                               \
    X(CompCompilerReservedWordCannotRedefined, 4013)                                               \
    X(CompReservedFlagNameCannotRedefined, 4014)                                                   \
    X(CompReservedMessageConstantCannotRedefined, 4015)                                            \
    X(CompReservedNumberConstantCannotRedefined, 4016)                                             \
    X(CompReservedObjectStringNameCannot, 4017)                                                    \
    X(CompReservedVariableNameCannotRedefined, 4018)                                               \
    X(CompAlreadyDefinedGlobalDefineCannot, 4019)                                                  \
    X(CompAlreadyUseLabel, 4020)                                                                   \
    X(CompAGICommandCannotRedefined, 4021)                                                         \
    X(CompAGITestCommandCannotRedefined, 4022)                                                     \
    X(CompAlreadyAssignedLocalDefine, 4023)                                                        \
    X(CompAlreadyUseGlobalDefineCannot, 4024)                                                      \
    X(CompAGICommandCannotUsedLabel, 4025)                                                         \
    X(CompAGITestCommandCannotUsed, 4026)                                                          \
    X(CompAlreadyBeingUsedLabel, 4027)                                                             \
    X(CompCompilerReservedWordCannotUsed, 4028)                                                    \
    X(CompReservedConstantNameCannotUsed, 4029)                                                    \
    X(CompReservedFlagNameCannotUsed, 4030)                                                        \
    X(CompReservedMessageNameCannotUsed, 4031)                                                     \
    X(CompReservedObjectStringNameCannot4032, 4032)                                                \
    X(CompReservedVariableNameCannotUsed, 4033)                                                    \
    X(CompExpectedVariableFlagStringAssignment, 4034)                                              \
    X(CompGroup0WordAlwaysIgnored, 4035)                                                           \
    X(CompAmbiguousInventoryItemArgument, 4036)                                                    \
    X(CompOperatorAllowedWithinBrackets, 4037)                                                     \
    X(CompOperatorEndIfStatementExpected, 4038)                                                    \
    X(CompUndefinedValueSyntaxErrorIf, 4039)                                                       \
    X(CompAlreadyDefinedGlobally, 4040)                                                            \
    X(CompAlreadyDefinedReservedName, 4041)                                                        \
    X(CompLocalDefineArgumentValueOut, 4042)                                                       \
    X(CompInvalidMAXWIDTHValuePrintCommand, 4043)                                                  \
    X(CompBracketsMustContainLeastOne, 4044)                                                       \
    X(CompBracketsTooDeepIfStatement, 4045)                                                        \
    X(CompIncorrectTypeSyntaxErrorUnary, 4046)                                                     \
    X(CompCommaExpectedAfterArgument, 4047)                                                        \
    X(CompExpectedBeforeCommandArguments, 4048)                                                    \
    X(CompCommandBlockMustContainLeast, 4049)                                                      \
    X(CompCouldFindIncludeFile, 4050)                                                              \
    X(CompDoubleQuoteMarkRequiredStart, 4051)                                                      \
    X(CompBlockQuotesSupportedHalvex, 4052)                                                        \
    X(CompMustFollowIfElseStatement, 4053)                                                         \
    X(CompMissingArgumentCommandExpected, 4054)                                                    \
    X(CompErrorAccessingIncludeFile, 4055)                                                         \
    X(CompExpectedTestCommandButFound, 4056)                                                       \
    X(CompIfStatementMustContainLeast, 4057)                                                       \
    X(CompSyntaxErrorStringAssignment, 4058)                                                       \
    X(CompIncludeFilenameMustEnclosedDouble, 4059)                                                 \
    X(CompIncludeFilenameExpected, 4060)                                                           \
    X(CompIncludeFilesCannotContainOther, 4061)                                                    \
    X(CompIncorrectTypeArgumentMustNumeric, 4062)                                                  \
    X(CompIncorrectTypeSyntaxErrorUndefined, 4063)                                                 \
    X(CompIndirectOperatorOnlyValidVariables, 4064)                                                \
    X(CompSupportedGameAGIVersion, 4065)                                                           \
    X(CompInvalidValueArgumentMustBetween, 4066)                                                   \
    X(CompInvalidCharacterDefineNameSpaces, 4067)                                                  \
    X(CompInvalidCharacterLabelNameAllowed, 4068)                                                  \
    X(CompInvalidCompilerCommandICombination, 4069)                                                \
    X(CompInvalidDefineStatementDefineName, 4070)                                                  \
    X(CompInvalidDefineStatementDefineNames, 4071)                                                 \
    X(CompInvalidDefineStatementDefineNames4072, 4072)                                             \
    X(CompInvalidDefineStatementDefineValue, 4073)                                                 \
    X(CompUnknownLabel, 4074)                                                                      \
    X(CompInvalidInventoryItemArgument, 4075)                                                      \
    X(CompInvalidLabelName, 4076)                                                                  \
    X(CompInvalidMessageNumberMust1, 4077)                                                         \
    X(CompInvalidOperatorIfStatement, 4078)                                                        \
    X(CompInvalidStringNumberArgumentMust, 4079)                                                   \
    X(CompInvalidStringConcatenation, 4080)                                                        \
    X(CompInvalidStringValueNoString, 4081)                                                        \
    X(CompInvalidStringValueDefine, 4082)                                                          \
    X(CompInvalidUseElse, 4083)                                                                    \
    X(CompInvalidVariableAssignmentVariableAssigned, 4084)                                         \
    X(CompInvalidVariableNumberAssignmentStatement, 4085)                                          \
    X(CompInvalidVariableNumberIfStatement, 4086)                                                  \
    X(CompInvalidVariableOperator, 4087)                                                           \
    X(CompInvalidVariableNumberValueAssignment, 4088)                                              \
    X(CompInvalidVariableNumberValueIf, 4089)                                                      \
    X(CompInvalidWordNumberArgumentMust, 4090)                                                     \
    X(CompLabelsCannotDefaultArgumentValues, 4091)                                                 \
    X(CompMaximumNumberMessagesExceededLimit, 4092)                                                \
    X(CompMaximumNumberWordsExceededLimit, 4093)                                                   \
    X(CompMessageAlreadyAssigned, 4094)                                                            \
    X(CompInvalidNegativeArgumentValue, 4095)                                                      \
    X(CompMissingLabelDefinition, 4096)                                                            \
    X(CompOperatorOnlyPlacedDirectlyFront, 4097)                                                   \
    X(CompOperatorAllowedBeforeVariableComparisons, 4098)                                          \
    X(CompNothingAllowedLineAfterMessage, 4099)                                                    \
    X(CompOperatorMustWithinBrackets, 4100)                                                        \
    X(CompOperatorClosingBracketExpected, 4101)                                                    \
    X(CompReturnCommandExpectedEndLogic, 4102)                                                     \
    X(CompSpaceExpectedAfterInclude, 4103)                                                         \
    X(CompSyntaxErrorDefineStatement, 4104)                                                        \
    X(CompSyntaxErrorUseIndirection, 4105)                                                         \
    X(CompTestCommandExpectedIfStatement, 4106)                                                    \
    X(CompMessageValue0Allowed, 4107)                                                              \
    X(CompTooManyGotoCommandsMax, 4108)                                                            \
    X(CompTooManyLabelsMax, 4109)                                                                  \
    X(CompTooManyNestedBlocksMax, 4110)                                                            \
    X(CompValidInventoryItemArgument, 4111)                                                        \
    X(CompUndefinedInventoryItemExceedsObject, 4112)                                               \
    X(CompUndefinedMessageArgumentM, 4113)                                                         \
    X(CompUndefinedWordSaidCommand, 4114)                                                          \
    X(CompUnhandledError, 4115)                                                                    \
    X(CompUnknownActionCommand, 4116)                                                              \
    X(CompRecursivelyCallingLogicCrashAGI, 4117)                                                   \
    X(CompUsingCallCommandLogic0, 4118)                                                            \
    X(CompInvalidObjectNumberMustExceed, 4119)                                                     \
    X(CompNewRoomCommandCalledNon, 4120)                                                           \
    X(CompInvalidArgumentLoadLogicLogic, 4121)                                                     \
    X(CompInvalidArgumentLoadViewView, 4122)                                                       \
    X(CompInvalidArgumentDiscardViewView, 4123)                                                    \
    X(CompInvalidArgumentSetViewView, 4124)                                                        \
    X(CompInvalidArgumentSetPriorityAcceptable, 4125)                                              \
    X(CompInvalidArgumentSetHorizonCommand, 4126)                                                  \
    X(CompInvalidTargetPosition, 4127)                                                             \
    X(CompInvalidNewObjectPosition, 4128)                                                          \
    X(CompInvalidBlockCommandCoordinates, 4129)                                                    \
    X(CompInvalidArgumentLoadSoundSound, 4130)                                                     \
    X(CompInvalidCursorPosition, 4131)                                                             \
    X(CompInvalidArgumentsClearLineCommand, 4132)                                                  \
    X(CompInvalidColorValue, 4133)                                                                 \
    X(CompShakeScreenArgumentMustNon, 4134)                                                        \
    X(CompInvalidTOPArgumentConfigureScreen, 4135)                                                 \
    X(CompInvalidControllerValueArgumentMust, 4136)                                                \
    X(CompInvalidArgumentSoundSoundDoes, 4137)                                                     \
    X(CompInvalidArgumentAddPicView, 4138)                                                         \
    X(CompInvalidArgumentAddPicLoop, 4139)                                                         \
    X(CompInvalidArgumentAddPicCel, 4140)                                                          \
    X(CompInvalidAddPicPosition, 4141)                                                             \
    X(CompInvalidPRIORITYValueAddPic, 4142)                                                        \
    X(CompInvalidArgumentShowObjView, 4144)                                                        \
    X(CompInvalidArgumentsRandomCommandLower, 4145)                                                \
    X(CompInvalidArgumentsTraceInfoCommand, 4146)                                                  \
    X(CompInvalidArgumentPrintCommandROW, 4147)                                                    \
    X(CompInvalidArgumentsPrintCommandCOL, 4148)                                                   \
    X(CompDividingZeroCauseAGICrash, 4149)                                                         \
    X(CompInvalidCursorPositionValuesClear, 4150)                                                  \
    X(CompInvalidTestCommandCoordinates, 4151)                                                     \
    X(CompCommandIncompatibleMSDOSAGIInterpreter, 4152)                                            \
    X(CompInvalidArgumentTraceInfoLogic, 4153)                                                     \
    X(CompInvalidArgumentsSetKeyCommand, 4154)                                                     \
    X(CompInvalidKeycodeArgumentSetKey, 4155)                                                      \
    X(CompInvalidArgumentCallLogicDoes, 4156)                                                      \
    X(CompInvalidNegativeArgumentValue4157, 4157)                                                  \
    X(CompInvalidArgumentsRandomCommandLOWER, 4158)                                                \
    X(CompLogicSourceCodeEmpty, 4159)                                                              \
    X(CompExpectedAfterCommandArguments, 4160)                                                     \
    X(CompInvalidVariableNumberValueArithmetic, 4161)                                              \
    X(WarnCommandBlockContainsNoCommands, 5001)                                                    \
    X(WarnStringsMustEnclosedQuotesQuotes, 5002)                                                   \
    X(WarnAmbiguousInventoryItemArgument, 5003)                                                    \
    X(WarnAGIDefaultMarkerUndefinedInventory, 5004)                                                \
    X(WarnUndefinedInventoryItemArgument, 5005)                                                    \
    X(WarnObjectNumberExceedsMaxScreenObjectValue, 5006)                                           \
    X(WarnStringArgumentValueWithinExpected, 5007)                                                 \
    X(WarnWordArgumentValueWithinExpected, 5008)                                                   \
    X(WarnLowValuesScriptSizeMost, 5009)                                                           \
    X(WarnUsingCallCommandLogic0, 5010)                                                            \
    X(WarnUsingClearLineCommandBottom, 5011)                                                       \
    X(WarnAttemptingLoadLogicDoesExist, 5013)                                                      \
    X(WarnAttemptingLoadSoundDoesExist, 5014)                                                      \
    X(WarnAttemptingLoadViewDoesExist, 5015)                                                       \
    X(WarnNoReturnCommandFoundEnd, 5016)                                                           \
    X(WarnNormallyReadOnlyVariableChanging, 5017)                                                  \
    X(WarnShouldnTAssignedValueUnexpected, 5018)                                                   \
    X(WarnUnknownWordNumberSaidCommand, 5019)                                                      \
    X(WarnOneMoreBlockCoordinatesOff, 5020)                                                        \
    X(WarnUnableValidateAddPicArguments, 5021)                                                     \
    X(WarnDefinedStringValueEnclosedQuotes, 5022)                                                  \
    X(WarnObjectPositionOffScreenX, 5023)                                                          \
    X(WarnAttemptingDiscardViewDoesExist, 5024)                                                    \
    X(WarnNormallyReadOnlyFlagChanging, 5025)                                                      \
    X(WarnEgoDirectionCannotSetUsing, 5026)                                                        \
    X(WarnUsingFollowEgoCommandEgo, 5027)                                                          \
    X(WarnImproperUseQuoteMoarksAround, 5028)                                                      \
    X(WarnUsingColorValues15May, 5029)                                                             \
    X(WarnDividingZeroCauseAGICrash, 5030)                                                         \
    X(WarnAlreadyDefinedGlobalName, 5031)                                                          \
    X(WarnAlreadyDefinedReservedName, 5032)                                                        \
    X(WarnAlreadyDefined, 5033)                                                                    \
    X(WarnOverridingGlobalDefine, 5034)                                                            \
    X(WarnOverridingReservedDefine, 5035)                                                          \
    X(WarnVariableBeingAssignedItself, 5036)                                                       \
    X(WarnAttemptingSetViewDoesExist, 5037)                                                        \
    X(WarnPositionOffScreenX159, 5038)                                                             \
    X(WarnUsingScriptSizeCommandOutside, 5039)                                                     \
    X(WarnReferencingLogicDoesExistCrash, 5040)                                                    \
    X(WarnSettingHorizonLessThan16, 5041)                                                          \
    X(WarnSettingHorizonGreaterThan120, 5042)                                                      \
    X(WarnSettingHorizonGreaterThan167, 5043)                                                      \
    X(WarnTOPArgumentTooLargePortions, 5044)                                                       \
    X(WarnUsingMoveObjEgoAutomatically, 5045)                                                      \
    X(WarnIfHEIGHTLessThan2, 5046)                                                                 \
    X(WarnUsingSubmitMenuCommandOutside, 5047)                                                     \
    X(WarnINPUTLINESTATUSLINESameWhichUsually, 5048)                                               \
    X(WarnINPUTLINESTATUSLINEInsideGraphicDisplay, 5049)                                           \
    X(WarnSettingPRIORITY415May, 5050)                                                             \
    X(WarnX2X1Should2Y2, 5051)                                                                     \
    X(WarnIfROW25PromptString, 5052)                                                               \
    X(WarnUsingNewRoomCommandNon, 5053)                                                            \
    X(WarnUsingRandomCommandLowerBound, 5054)                                                      \
    X(WarnAssigningLargeNumberCycleDelay, 5055)                                                    \
    X(WarnLENGTHMaxStringLengthBut, 5056)                                                          \
    X(WarnLargeValuesShakeScreenCommand, 5057)                                                     \
    X(WarnShakeScreenCommandAppearsVardel, 5058)                                                   \
    X(WarnCursorPositionOffScreenROW, 5059)                                                        \
    X(WarnControllerArgumentValueWithinExpected, 5060)                                             \
    X(WarnUsingShowObjCommandInvalid, 5061)                                                        \
    X(WarnTargetPositionOffScreenX, 5062)                                                          \
    X(WarnROWHEIGHTCombinationSpecifiedFit, 5063)                                                  \
    X(WarnUsingAddPicCommandInvalid, 5064)                                                         \
    X(WarnSetKeyParametersValidASCII, 5065)                                                        \
    X(WarnAssigningKeycodeValuesCorrespondNormal, 5066)                                            \
    X(WarnMessageBoxWonTDraw, 5067)                                                                \
    X(WarnMessageBoxWonTDraw5068, 5068)                                                            \
    X(WarnInvalidCursorPositionClearText, 5069)                                                    \
    X(WarnInvalidCursorPositionValuesClear, 5070)                                                  \
    X(WarnUsingValue167SetPri, 5071)                                                               \
    X(WarnOneMoreTestCommandCoordinates, 5072)                                                     \
    X(WarnX1ShouldX2Y1Should, 5073)                                                                \
    X(WarnMessageNull0Length, 5074)                                                                \
    X(WarnSupportedCommandGameInterpreterVersion, 5075)                                            \
    X(WarnAttemptingCallLogicDoesExist, 5076)                                                      \
    X(WarnUsingReservedVariableCommandMay, 5077)                                                   \
    X(WarnUsingReservedFlagCommandMay, 5078)                                                       \
    X(WarnSettingPRIORITY123, 5079)                                                                \
    X(WarnSettingCOL39GetString, 5080)                                                             \
    X(WarnTestCommandReturnFalseCompatible, 5081)                                                  \
    X(WarnObjectLandObjectWaterObject, 5082)                                                       \
    X(WarnGroup0WordWhichAlways, 5083)                                                             \
    X(WarnAttemptingPlaySoundDoesExist, 5084)                                                      \
    X(WarnUsingAddPicCommandInvalid5085, 5085)                                                     \
    X(WarnUsingAddPicCommandInvalid5086, 5086)                                                     \
    X(WarnCommandHasNoFunctionalityMSDOS, 5087)                                                    \
    X(WarnCommandIncompatibleMSDOSAGIInterpreter, 5088)                                            \
    X(WarnRecursivelyCallingLogicCrashAGI, 5089)                                                   \
    X(WarnUndefinedMessageMNullValue, 5090)                                                        \
    X(WarnUsingM0MessageValueCause, 5091)                                                          \
    X(WarnUnlessResettingAfterRespondingError, 5092)                                               \
    X(WarnUsingControlCharactersCodeValues, 5093)                                                  \
    X(WarnMessagesExtendedCharacters128255, 5094)                                                  \
    X(WarnCommandsAfterNewRoomNew, 5095)                                                           \
    X(WarnUsingLongInputPromptUnusual, 5096)                                                       \
    X(WarnNegativeNumbersConvertedUnsigned2s, 5098)                                                \
    X(WarnINPUTLINESTATUSLINE24ResultUndesirable, 5099)                                            \
    X(WarnCOLORValueOtherThan0, 5100)                                                              \
    X(WarnMGNValues15CauseUnexepected, 5101)                                                       \
    X(WarnObjectCatchEgoIfDISTANCE, 5102)                                                          \
    X(WarnUsingValue1MAXWIDTHCrash, 5103)                                                          \
    X(WarnPrintWindowDisplayCorrectlyIf, 5104)                                                     \
    X(WarnPrintWindowUseDefaultValue, 5105)                                                        \
    X(WarnWhenUPPERLOWERResultAlways, 5106)                                                        \
    X(WarnIfLOWERUPPER1AGI, 5107)                                                                  \
    X(WarnWordWORDTOKButAGI, 5108)                                                                 \
    /* end of the list: every line above ends in a backslash */

// Library ids raised with a description of their own and no text in the message table: a compile
// error ("line|include file|message"), an unexpected compiler failure ("-1||" and message 591), a
// sound device that cannot be opened (the media layer's text) and a logic that cannot be decoded
// (the decoder's text).
#define HALVEX_OWN_TEXT_IDS(X)                                                                     \
    X(CompileFailedUnexpectedly, 634)                                                              \
    X(CompileFailed, 635)                                                                          \
    X(NoSoundPlayer, 678)                                                                          \
    X(DecodeFailed, 688)                                                                           \
    /* end of the list */

// Plain error numbers, raised as they are (no library base) and compared against
// AGIError::Number() directly. All but InvalidDirFile carry their standard text.
#define HALVEX_PLAIN_ERRORS(X)                                                                     \
    X(InvalidCallOrArgument, 5)                                                                    \
    X(Overflow, 6)                                                                                 \
    X(OutOfMemory, 7)                                                                              \
    X(SubscriptOutOfRange, 9)                                                                      \
    X(DivisionByZero, 11)                                                                          \
    X(TypeMismatch, 13)                                                                            \
    X(BadFileNameOrNumber, 52)                                                                     \
    X(FileNotFound, 53)                                                                            \
    X(BadFileMode, 54)                                                                             \
    X(FileAlreadyOpen, 55)                                                                         \
    X(DeviceIOError, 57)                                                                           \
    X(FileAlreadyExists, 58)                                                                       \
    X(DiskFull, 61)                                                                                \
    X(InputPastEndOfFile, 62)                                                                      \
    X(TooManyFiles, 67)                                                                            \
    X(PermissionDenied, 70)                                                                        \
    X(PathFileAccessError, 75)                                                                     \
    X(PathNotFound, 76)                                                                            \
    X(ObjectNotSet, 91)                                                                            \
    X(InvalidPropertyValue, 380)                                                                   \
    X(ReadOnlyProperty, 450)                                                                       \
    X(InvalidDirFile, 511)                                                                         \
    /* end of the list */

namespace halvex {

namespace err {
// Makes one constant from each pair: X(FileNotFound, 524) becomes "inline constexpr int
// FileNotFound = 524;". The semicolon belongs to the macro because the lists have none. Being
// inline, the constants can be defined in a header that many source files include, and being
// constexpr they can be used as case labels.
#define HALVEX_MESSAGE_ID_CONSTANT(name, id) inline constexpr int name = id;
// Both lists expand into the same namespace, so a name may occur only once across the two, and a
// repeated name stops the build as a redefinition. A repeated id does not, since two constants may
// hold the same value. This is why names that would otherwise be the same carry their id at the
// end, as in CompInvalidDefineStatementDefineNames4072.
HALVEX_MESSAGE_IDS(HALVEX_MESSAGE_ID_CONSTANT)
HALVEX_OWN_TEXT_IDS(HALVEX_MESSAGE_ID_CONSTANT)
namespace plain {
// The namespace of their own lets plain errors reuse a name from the lists above, as FileNotFound
// does. Values can meet as well: InvalidDirFile is 511 and so is ResourceAlreadyLoaded, but the
// latter is raised as 0x800401FF. Comparing an error's number with err::ResourceAlreadyLoaded
// without LibErrorNumber would therefore match the plain error instead.
HALVEX_PLAIN_ERRORS(HALVEX_MESSAGE_ID_CONSTANT)
} // namespace plain
#undef HALVEX_MESSAGE_ID_CONSTANT
} // namespace err

// One named message id.
struct MessageIdName {
    // The bare id as it stands in the list, without the 0x80040000 base. To find the entry for a
    // caught error, compare the error's number with LibErrorNumber(id), not with the id itself.
    int id;
    // Made from the constant's name by the # operator, so it has exactly the same spelling,
    // without the namespace. It points to a string literal, which lives as long as the program and
    // must not be freed.
    const char *name;
};

// Every named message id, in id order.
inline constexpr auto kMessageIds = std::to_array<MessageIdName>({
#define HALVEX_MESSAGE_ID_ENTRY(name, id) {id, #name},
    HALVEX_MESSAGE_IDS(HALVEX_MESSAGE_ID_ENTRY)
#undef HALVEX_MESSAGE_ID_ENTRY
});

} // namespace halvex
