// Makes the seed corpora of the fuzz targets from the sample games:
//   halvex_fuzz_corpus GAMES_DIR OUT_DIR
// OUT_DIR/<target>/ receives, per game, the inputs its target reads: the vocabulary and inventory
// files and their text forms, every DIR file, every VOL record (raw, and as the resource bytes of
// its type), the property file the library writes on opening the game, the same properties in
// the older record layout, and the whole game in the input form of game_open_fuzz.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "halvex/halvex.h"
#include "storage/dir_layout.h"
#include "storage/lzw.h"
#include "storage/picture_unpack.h"
#include "words/inventory_text.h"
#include "words/object_file_codec.h"
#include "words/word_list_text.h"
#include "words/words_tok_codec.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector and no error, because the iterators of a
// failed stream are at the end from the start. Callers therefore see a missing file and an empty
// one alike.
Bytes ReadFile(const fs::path &file) {
    // Binary mode keeps the bytes as they are on platforms that translate line ends in text mode.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes each seed to its own file under the output folder, one subfolder per fuzz target, and
// counts the seeds as it goes.
class Corpus {
public:
    explicit Corpus(fs::path out) : out_(std::move(out)) {}

    // The target's folder is made on first use, and creating it again does nothing. The file is
    // truncated, so a second seed with the same target and name replaces the first; names must
    // differ within a target for both to survive.
    void Add(const std::string &target, const std::string &name, const Bytes &bytes) {
        const fs::path dir = out_ / target;
        fs::create_directories(dir);
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Counts calls, not files: a seed that replaces an earlier one of the same name is counted
        // again.
        ++count_;
    }
    // Passes the characters on byte for byte to the overload above, which does the writing and the
    // counting, so a text seed is counted once.
    void Add(const std::string &target, const std::string &name, const std::string &text) {
        Add(target, name, Bytes(text.begin(), text.end()));
    }
    int count() const { return count_; }

private:
    fs::path out_;
    int count_ = 0;
};

// The file of `dir` whose name is `name` ignoring letter case; empty when there is none.
fs::path FindFile(const fs::path &dir, const std::string &name) {
    // Looks at the direct entries of the folder only, and takes folders as well as files. The
    // folder itself must exist, since the iterator throws otherwise.
    for (const auto &entry : fs::directory_iterator(dir)) {
        std::string a = entry.path().filename().string(), b = name;
        // Names of different length cannot match, and equal lengths keep b[i] in range in the loop
        // below.
        if (a.size() != b.size())
            continue;
        bool same = true;
        // The casts are needed because tolower is undefined for negative values, which a plain
        // char above 127 can have.
        for (size_t i = 0; i < a.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(a[i])) ==
                               std::tolower(static_cast<unsigned char>(b[i]));
        // The first match wins. Where two names differ only in letter case, the result depends on
        // the folder's listing order, which is not specified.
        if (same)
            return entry.path();
    }
    // An empty path means not found. Callers either test it with empty() or hand it to ReadFile,
    // which then returns no bytes.
    return {};
}

// The game's files in the input form of game_open_fuzz.
Bytes GameInput(const fs::path &dir) {
    // Each file becomes a marker line with its name, followed by its raw bytes. Files A holding
    // "x" and B holding "y" give "==> A", a newline, "x", a newline, "==> B", a newline and "y",
    // if the folder lists A first.
    Bytes out;
    for (const auto &entry : fs::directory_iterator(dir)) {
        // Subfolders are left out, and their contents are not searched.
        if (!entry.is_regular_file())
            continue;
        const std::string marker = "==> " + entry.path().filename().string() + "\n";
        // Puts every marker after the first at the start of a line, even when the file before it
        // does not end in a newline. This newline is added whatever the file ends with, so it is
        // not part of the file's own bytes.
        if (!out.empty())
            out.push_back('\n');
        out.insert(out.end(), marker.begin(), marker.end());
        const Bytes bytes = ReadFile(entry.path());
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// Indexed by the same number as kTypeNames and the types and v2Dirs arrays in AddRecords: 0 logic,
// 1 picture, 2 sound, 3 view. The four arrays must keep one order, or resource bytes would go to
// the wrong target.
const char *const kResourceTargets[] = {"logic_decode_fuzz", "picture_fuzz", "sound_fuzz",
                                        "view_fuzz"};
// Used only in seed names, where the entry number follows it, as in "-logic5".
const char *const kTypeNames[] = {"logic", "picture", "sound", "view"};

// Every record the DIR files name: raw for vol_record_fuzz, and its resource bytes for the
// target of its type.
void AddRecords(Corpus &corpus, const std::string &game, const fs::path &dir, bool v3,
                const std::string &id) {
    // Same order as kResourceTargets and kTypeNames. The test t == 0 further down also relies on
    // logic being first.
    const halvex::AGIResType types[] = {halvex::rtLogic, halvex::rtPicture, halvex::rtSound,
                                        halvex::rtView};
    const char *const v2Dirs[] = {"LOGDIR", "PICDIR", "SNDDIR", "VIEWDIR"};
    // Version 3 keeps the entries of all four types in one file, so it is read once here and each
    // pass of the loop picks its section. For version 2 it stays empty and is not used.
    const Bytes v3Dir = v3 ? ReadFile(FindFile(dir, id + "DIR")) : Bytes();
    // Keeps each VOL file after its first use, since many entries point into the same volume. A
    // volume whose file is missing is kept as an empty vector, so it is not searched for again.
    std::map<int, Bytes> vols;
    for (int t = 0; t < 4; ++t) {
        Bytes dirBytes;
        // The byte range of this type's entries within dirBytes. A version-2 file holds one type
        // only, so its range is the whole file.
        size_t start = 0, end = 0;
        if (v3) {
            dirBytes = v3Dir;
            const auto section = halvex::V3DirSection(dirBytes, types[t]);
            // A negative offset would become a huge number in the cast to size_t, so it is raised
            // to 0 first.
            start = static_cast<size_t>(std::max(section.Start, 0));
            // The end is also cut to the file's length, so a section that claims more bytes than
            // the file has cannot lead to reads past the buffer. If the start lies beyond the end,
            // the loop below does not run.
            end = std::min(static_cast<size_t>(std::max(section.End, 0)), dirBytes.size());
        } else {
            const fs::path file = FindFile(dir, v2Dirs[t]);
            // A game without this DIR file just gives no records of the type; the other types are
            // still read.
            if (file.empty())
                continue;
            dirBytes = ReadFile(file);
            end = dirBytes.size();
        }
        // An entry takes three bytes. An incomplete one at the end is ignored: in a range of 8
        // bytes the entries at 0 and 3 are read and the last two bytes are left.
        for (size_t at = start; at + 3 <= end; at += 3) {
            const auto entry =
                halvex::DecodeDirEntry(dirBytes[at], dirBytes[at + 1], dirBytes[at + 2]);
            // A slot that names no resource is passed over, but its three bytes still count, so
            // the numbers of later entries do not shift.
            if (!entry)
                continue;
            if (!vols.count(entry->Volume)) {
                // Version 3 puts the game's ID before the name: volume 2 is "VOL.2" in version 2
                // and "ABCVOL.2" for the ID "ABC".
                const fs::path file = FindFile(dir, (v3 ? id : std::string()) + "VOL." +
                                                        std::to_string(entry->Volume));
                vols[entry->Volume] = file.empty() ? Bytes() : ReadFile(file);
            }
            const Bytes &vol = vols[entry->Volume];
            const size_t loc = static_cast<size_t>(entry->Loc);
            // Both versions start with five bytes that include a size. Version 3 adds two more for
            // the stored size, which can differ from the expanded one.
            const size_t headerSize = v3 ? 7 : 5;
            // Must come before the header is read, since the sizes are at loc + 3 up to loc + 6.
            // It also drops every entry of a volume that was not found, whose cached bytes are
            // empty.
            if (loc + headerSize > vol.size())
                continue;
            // The low byte comes first: 0x34 followed by 0x12 is 0x1234, or 4660 bytes. The high
            // byte is widened to size_t before the shift.
            const size_t expanded = vol[loc + 3] | (size_t{vol[loc + 4]} << 8);
            // A version-2 header has a single size, so stored and expanded are equal there.
            const size_t stored = v3 ? vol[loc + 5] | (size_t{vol[loc + 6]} << 8) : expanded;
            // Keeps the copies below inside the volume. A version-2 record at 100 with 50 bytes of
            // data needs a volume of at least 100 + 5 + 50 = 155 bytes; in a shorter one it is
            // skipped, and no cut-off seed is written.
            if (loc + headerSize + stored > vol.size())
                continue;
            // The number is the entry's position in its section: an entry 15 bytes after the start
            // gets 15 / 3 = 5, so a logic there is named "-logic5" after the game.
            const std::string name = game + "-" + kTypeNames[t] + std::to_string((at - start) / 3);
            // The leading byte follows what vol_record_fuzz reads: bit 0 for version 3, bit 1 for
            // a logic. A version-3 logic gets 3, a version-3 picture 1, a version-2 logic 2 and a
            // version-2 view 0. Both sides must change together.
            Bytes record{static_cast<uint8_t>((v3 ? 1 : 0) | (t == 0 ? 2 : 0))};
            // The raw record includes its header, because the target decodes the header itself.
            record.insert(record.end(), vol.begin() + static_cast<long>(loc),
                          vol.begin() + static_cast<long>(loc + headerSize + stored));
            corpus.Add("vol_record_fuzz", name, record);
            // Only the body this time, without the header. Version-2 data needs no further step
            // and goes to its target as it stands.
            Bytes data(vol.begin() + static_cast<long>(loc + headerSize),
                       vol.begin() + static_cast<long>(loc + headerSize + stored));
            // The top bit of the third header byte marks a packed picture. It is tested before the
            // sizes are compared, so a packed picture goes to its own unpacker and not to the LZW
            // expansion, even when its two sizes differ.
            if (v3 && (vol[loc + 2] & 0x80)) {
                // Data that cannot be unpacked becomes empty and so gives no seed for the type's
                // target. Its raw record has already been added by then.
                data = halvex::UnpackPicture(data).value_or(Bytes());
            } else if (v3 && stored != expanded) {
                // In version 3, different sizes mean LZW data. Equal sizes mean the bytes were
                // stored unchanged and can be used directly.
                data = halvex::ExpandLzw(data, expanded).value_or(Bytes());
            }
            // Leaves out resources without bytes, including those whose expansion failed.
            if (!data.empty())
                corpus.Add(kResourceTargets[t], name, data);
        }
    }
    // Version 3 gives one seed that holds all four sections, while version 2 gives one seed for
    // each DIR file found.
    if (v3)
        corpus.Add("dir_fuzz", game + "-dir", [&] {
            // The first byte of a dir_fuzz seed carries the version: 1 here, 0 in the version-2
            // branch below. The file's bytes follow unchanged.
            Bytes input{1};
            input.insert(input.end(), v3Dir.begin(), v3Dir.end());
            return input;
        }());
    else
        for (const char *name : v2Dirs) {
            // The files are read a second time here, apart from the entry loop, so a DIR file
            // becomes a seed even when none of its entries led to a usable record.
            const fs::path file = FindFile(dir, name);
            if (file.empty())
                continue;
            Bytes input{0};
            const Bytes bytes = ReadFile(file);
            input.insert(input.end(), bytes.begin(), bytes.end());
            corpus.Add("dir_fuzz", game + "-" + name, input);
        }
}

// Either file may be missing, in which case its seeds are left out. The text forms are made from
// the decoded content, so they exist only for files that the library's readers accept.
void AddListFiles(Corpus &corpus, const std::string &game, const fs::path &dir) {
    if (const fs::path file = FindFile(dir, "WORDS.TOK"); !file.empty()) {
        const Bytes bytes = ReadFile(file);
        // Added before decoding, so a file that the reader rejects is still a seed for the
        // reader's own target.
        corpus.Add("words_tok_fuzz", game, bytes);
        if (const auto words = halvex::DecodeWordsTok(bytes)) {
            // Gathers the words of each group into one line. The map sorts by group number, so the
            // lines come out in ascending order whatever the order of the words, while the words
            // of a group keep the order in which they were decoded.
            std::map<int32_t, halvex::WordListTextLine> groups;
            for (const auto &word : *words) {
                // The first word of a group creates its line through operator[]. The number is
                // then set again for each further word, with the same value.
                groups[word.Group].Group = word.Group;
                groups[word.Group].Words.push_back(word.WordText);
            }
            std::vector<halvex::WordListTextLine> lines;
            for (auto &[number, line] : groups)
                lines.push_back(line);
            corpus.Add("word_list_text_fuzz", game,
                       halvex::EncodeWordListText(lines, "Words of " + game, "corpus"));
        }
    }
    if (const fs::path file = FindFile(dir, "OBJECT"); !file.empty()) {
        const Bytes bytes = ReadFile(file);
        // As with the vocabulary, the raw file is added whether or not it decodes.
        corpus.Add("object_fuzz", game, bytes);
        if (const auto content = halvex::DecodeObjectFile(bytes))
            corpus.Add("inventory_text_fuzz", game,
                       halvex::EncodeInventoryText(content->MaxScreenObjects, content->Items,
                                                   "Items of " + game, "corpus"));
    }
}

// Appends one record: code, sub-code, number, a two-byte text length and then the text without a
// terminator. The length has only two bytes, so the text must not be longer than 65535 bytes.
void Record(Bytes &out, uint8_t code, uint8_t subCode, uint8_t number, const std::string &text) {
    // The length goes out low byte first: a text of 300 bytes (0x012C) is written as 44 and then
    // 1.
    out.insert(out.end(), {code, subCode, number, static_cast<uint8_t>(text.size()),
                           static_cast<uint8_t>(text.size() >> 8)});
    out.insert(out.end(), text.begin(), text.end());
}

// Opens a copy of the game: its property file, the game with that file, and the game's
// properties in the older record layout.
void AddOpenedGame(Corpus &corpus, const std::string &game, const fs::path &dir) {
    // The library writes into the folder of the game it opens, so it works on a copy in the temp
    // folder and the sample games stay as they are.
    const fs::path copy = fs::temp_directory_path() / ("halvex-corpus-" + game);
    // Clears what an interrupted run may have left. Without it copy_file would throw on the first
    // file that is already there.
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const auto &entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) {
            fs::copy_file(entry.path(), copy / entry.path().filename());
            // A copy can take over the read-only mode of its source. The owner's write permission
            // is added so that the library can change the files and the cleanup can delete them.
            fs::permissions(copy / entry.path().filename(), fs::perms::owner_write,
                            fs::perm_options::add);
        }
    halvex::AGIGame agi;
    try {
        // The folder is passed with a slash at its end. An error is not final here: the test of
        // GameLoaded() below decides, so a game that ended up loaded in spite of an error still
        // gives its seeds.
        agi.OpenGameDIR(copy.string() + "/");
    } catch (const halvex::AGIError &) {
    }
    if (agi.GameLoaded()) {
        Bytes old;
        // The game's own properties come first, each as one record with sub-code and number 0,
        // followed by the records of the resources.
        Record(old, 131, 0, 0, agi.GameID());
        Record(old, 132, 0, 0, agi.InterpreterVersion());
        Record(old, 129, 0, 0, "Converted from " + game);
        // Writes three records for each resource, told apart by the sub-code: 0 for the ID, 1 for
        // the description and 254 for the size. The size is written as decimal text, not as a
        // binary number: 300 becomes the three characters "300".
        const auto resources = [&](uint8_t code, const auto &items) {
            for (const auto &item : items->NewEnum()) {
                Record(old, code, 0, item->Number(), item->ID());
                Record(old, code, 1, item->Number(), item->Description());
                Record(old, code, 254, item->Number(), std::to_string(item->Size()));
            }
        };
        // The code tells the resource type, so each collection must stay paired with its own code.
        resources(192, agi.Logics());
        resources(208, agi.Pictures());
        resources(224, agi.Sounds());
        resources(240, agi.Views());
        // Closes the file after the last record. The spaces at the end are part of it and bring it
        // to 16 bytes.
        const std::string signature = "HALVEX v1.2     ";
        old.insert(old.end(), signature.begin(), signature.end());
        corpus.Add("old_prop_file_fuzz", game, old);
        // The path is taken while the game is still open, because it is needed after CloseGame()
        // to read the file.
        const std::string mox = agi.GameFile();
        agi.CloseGame();
        // Read only after the game has been closed, so the seed is the file as the library leaves
        // it.
        corpus.Add("property_file_fuzz", game, ReadFile(mox));
        // Removes everything but the property file, and the original game files are then copied in
        // again. The seed thus pairs the untouched game with the property file the library wrote,
        // free of other files or folders that opening the game may have added.
        for (const auto &entry : fs::directory_iterator(copy))
            if (!entry.is_regular_file() || entry.path().extension() != ".mox")
                fs::remove_all(entry.path());
        for (const auto &entry : fs::directory_iterator(dir))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), copy / entry.path().filename());
        // The "-mox" ending keeps this seed apart from the one main() adds for the same game to
        // the same target, which would otherwise be overwritten.
        corpus.Add("game_open_fuzz", game + "-mox", GameInput(copy));
    }
    // Stands outside the test above, so the copy is also removed when the game did not load.
    fs::remove_all(copy);
}

} // namespace

int main(int argc, char **argv) {
    // Both folders are required; there are no defaults and no options.
    if (argc != 3) {
        std::cerr << "usage: halvex_fuzz_corpus GAMES_DIR OUT_DIR\n";
        return EXIT_FAILURE;
    }
    Corpus corpus(argv[2]);
    // Each direct subfolder of GAMES_DIR is taken as one game, and loose files beside them are
    // ignored. The subfolder's name starts or forms the names of its seeds, which keeps the games
    // apart within a target.
    for (const auto &entry : fs::directory_iterator(argv[1])) {
        if (!entry.is_directory())
            continue;
        const fs::path dir = entry.path();
        const std::string game = dir.filename().string();
        // A version-3 game has one DIR file named after its ID.
        std::string id;
        for (const auto &file : fs::directory_iterator(dir)) {
            const std::string name = file.path().filename().string();
            // Accepts names of 4 to 8 characters that end in "DIR", apart from the four version-2
            // names, which end the same way. "ABCDIR" gives the ID "ABC", so an ID has 1 to 5
            // characters. The comparison is case-sensitive, and if several names fit, the last one
            // listed is used.
            if (name.size() > 3 && name.size() <= 8 && name.substr(name.size() - 3) == "DIR" &&
                name != "LOGDIR" && name != "PICDIR" && name != "SNDDIR" && name != "VIEWDIR")
                id = name.substr(0, name.size() - 3);
        }
        // Made from the sample folder itself, so this seed has only the files the game came with.
        // The variant with the library's property file is added by AddOpenedGame.
        corpus.Add("game_open_fuzz", game, GameInput(dir));
        AddListFiles(corpus, game, dir);
        // An ID that was found is also the sign of version 3. Without one the game is read as
        // version 2 and the empty ID is not used.
        AddRecords(corpus, game, dir, !id.empty(), id);
        AddOpenedGame(corpus, game, dir);
    }
    std::cout << corpus.count() << " seed inputs written to " << argv[2] << "\n";
    return EXIT_SUCCESS;
}
