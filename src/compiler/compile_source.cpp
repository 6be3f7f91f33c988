// One compile of a source text: the passes in order, and how a failure inside them is reported.

#include <algorithm>

#include "base/errors.h"
#include "compiler/logic_compiler.h"
#include "compiler/method_guard.h"
#include "compiler/source_text.h"

namespace halvex {

// Runs one compile of a source text. The constructor indexes commands and global defines by name,
// Run takes the text through the passes in a fixed order, and CompileLogicSource joins the two in
// one call. The passes share the members of one LogicCompiler, so each works on what the one
// before left behind. A compile error is kept in the error members and travels as CompileStop,
// which Run turns into a failed outcome.
LogicCompiler::LogicCompiler(const CompileInputs &Inputs) : in_(Inputs) {
    actionIndex_.Build(in_.ActionCommands);
    testIndex_.Build(in_.TestCommands);
    for (size_t i = 0; i < in_.GlobalDefines.size(); ++i) {
        // One name may occur in several global defines, so the indexes are kept in list order and
        // ConvertArgument picks among them by type.
        globalsByName_[FoldBytes(in_.GlobalDefines[i].Name)].push_back(i);
        globalValues_.emplace(FoldBytes(in_.GlobalDefines[i].Value), i);
    }
}

// FoldedID must already be folded, because the keys of the table are. The table is built on the
// first lookup; an unknown ID gives -1, since 0 is a valid number.
int32_t LogicCompiler::ResourceNumber(const std::string &FoldedID) const {
    if (!resourceIDsBuilt_) {
        // The lowest resource number wins; at one number the logic, then the picture, the
        // sound and the view.
        if (const ResourceIDTables *ids = in_.ResourceIDs.get())
            for (int32_t n = 0; n < 256; ++n)
                for (const auto *table : {&ids->Logic, &ids->Picture, &ids->Sound, &ids->View})
                    if (!(*table)[n].empty())
                        resourceIDs_.emplace(FoldBytes((*table)[n]), n);
        resourceIDsBuilt_ = true;
    }
    const auto found = resourceIDs_.find(FoldedID);
    return found == resourceIDs_.end() ? -1 : found->second;
}

CompileOutcome LogicCompiler::Run(const std::string &Source) {
    CompileOutcome outcome;
    auto pass = [&](const char *Name, auto &&Step) {
        try {
            Step();
        } catch (const CompileStop &) {
            throw;
        } catch (...) {
            FailUnexpected(Name);
        }
    };
    try {
        const std::vector<std::string_view> source = SplitSourceLines(Source);
        pass("AddIncludes", [&] { AddIncludes(source); });
        // Only empty lines of file 0 at the very end are dropped; an empty last line from another
        // file stops the loop.
        while (!lines_.empty() && lines_.back().File == 0 && lines_.back().Text.empty())
            lines_.pop_back();
        if (lines_.empty()) {
            errorLine_ = 0;
            errorFile_ = 0;
            Fail(err::CompLogicSourceCodeEmpty);
        }
        pass("RemoveComments", [&] { RemoveComments(); });
        pass("ReadLabels", [&] { ReadLabels(); });
        pass("ReadDefines", [&] { ReadDefines(); });
        pass("ReadMsgs", [&] { ReadMsgs(); });
        data_.reserve(std::min(Source.size(), kMaxLogicSize));
        // Two zero bytes hold the start of the data, so the first code byte lands at offset 2.
        data_.assign(2, 0);
        GuardMethod(err::CompileAGIError, [&] { CompileAGI(); });
        pass("WriteMsgs", [&] { WriteMsgs(); });
        outcome.Success = true;
        outcome.Data = std::move(data_);
    } catch (const CompileStop &) {
        outcome.Success = false;
        outcome.ErrorLine = errorLine_;
        outcome.ErrorModule = includeFiles_[errorFile_];
        outcome.ErrorMessage = errorMessage_;
    }
    return outcome;
}

CompileOutcome CompileLogicSource(const std::string &Source, const CompileInputs &Inputs) {
    LogicCompiler compiler(Inputs);
    return compiler.Run(Source);
}

} // namespace halvex
