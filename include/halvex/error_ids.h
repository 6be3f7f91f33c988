#pragma once
// Named constants for the library's message ids. A library error's number is
// LibErrorNumber(id) (0x80040000 + id); a host compares AGIError::Number() against it:
//
//     catch (const halvex::AGIError &e) {
//         if (e.Number() == halvex::LibErrorNumber(halvex::err::FileNotFound)) ...
//     }
//
// Adding a message: put its text into the message table (src/base/message_table.cpp, in id order)
// and one line `X(Name, id)` into HALVEX_MESSAGE_IDS below, in id order. A test checks that every
// name here has a text in the table and every text has a name.

#include <array>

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
    X(LoopsRemoveError, 661)                                                                       \
    X(SourceSaveError, 663)                                                                        \
    X(InvalidMoxFile, 665)                                                                         \
    X(NullResourceID, 667)                                                                         \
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
    /* end of the list: every line above ends in a backslash */

namespace halvex {

namespace err {
#define HALVEX_MESSAGE_ID_CONSTANT(name, id) inline constexpr int name = id;
HALVEX_MESSAGE_IDS(HALVEX_MESSAGE_ID_CONSTANT)
#undef HALVEX_MESSAGE_ID_CONSTANT
} // namespace err

// One named message id.
struct MessageIdName {
    int id;
    const char *name;
};

// Every named message id, in id order.
inline constexpr auto kMessageIds = std::to_array<MessageIdName>({
#define HALVEX_MESSAGE_ID_ENTRY(name, id) {id, #name},
    HALVEX_MESSAGE_IDS(HALVEX_MESSAGE_ID_ENTRY)
#undef HALVEX_MESSAGE_ID_ENTRY
});

} // namespace halvex
