/*
 * Builds and throws the errors of the library, in two families. Library errors take their text
 * from the message table by id and fill in up to three arguments; plain errors carry their number
 * unchanged with a fixed text. An error can also be wrapped in a library error that quotes it, and
 * an exception being handled can be turned into an AGIError.
 */
#include "base/errors.h"

#include <map>
#include <new>
#include <stdexcept>

#include "base/error_impl.h"
#include "base/message_table.h"

namespace halvex {

AGIError::AGIError(int32_t number, std::string source, std::string description)
    : impl_(std::make_shared<Impl>(number, std::move(source), std::move(description))) {}

int32_t AGIError::Number() const noexcept {
    return impl_->number_;
}

const std::string &AGIError::Source() const noexcept {
    return impl_->source_;
}

const std::string &AGIError::Description() const noexcept {
    return impl_->description_;
}

// The pointer stays valid while this error or a copy of it lives, as the copies share the text.
const char *AGIError::what() const noexcept {
    return impl_->description_.c_str();
}

// An unknown id yields an empty text instead of failing, so the error is still raised, with an
// empty description.
const std::string &LoadResString(int id) {
    static const std::string empty;
    const auto &table = MessageTable();
    auto it = table.find(id);
    return it == table.end() ? empty : it->second;
}

std::string FormatMessage(std::string_view text, std::string_view a1, std::string_view a2,
                          std::string_view a3) {
    const std::string_view args[3] = {a1, a2, a3};
    std::string out;
    out.reserve(text.size() + a1.size() + a2.size() + a3.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Replaces %1 to %3; a '%' before anything else, or at the end, is copied as it is. Only
        // one digit is read, so "%10" is the first argument followed by "0".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '3') {
            // Inserted text is not scanned again, so a "%2" inside an argument, such as a file
            // name, stays as written.
            out += args[text[i + 1] - '1'];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

AGIError LibError(int id, std::string source, std::string_view a1, std::string_view a2,
                  std::string_view a3) {
    return AGIError(LibErrorNumber(id), std::move(source),
                    FormatMessage(LoadResString(id), a1, a2, a3));
}

void RaiseLib(int id, std::string source, std::string_view a1, std::string_view a2,
              std::string_view a3) {
    throw LibError(id, std::move(source), a1, a2, a3);
}

const std::string &PlainErrorText(int number) {
    static const std::map<int, std::string> texts = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {13, "Type Mismatch"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {67, "Too many files"},
        {70, "Permission denied"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {380, "Invalid property Value"},
        {450, "Can't assign to read-only property"},
    };
    static const std::string unknown = "Application-defined or object-defined error";
    auto it = texts.find(number);
    return it == texts.end() ? unknown : it->second;
}

AGIError PlainError(int number, std::string source) {
    return AGIError(number, std::move(source), PlainErrorText(number));
}

void RaisePlain(int number, std::string source) {
    throw PlainError(number, std::move(source));
}

// For plain error 53 this gives "53:File not found".
std::string ErrorTag(const AGIError &inner) {
    return std::to_string(inner.Number()) + ":" + inner.Description();
}

AGIError WrapError(int id, const AGIError &inner) {
    // The wrapper keeps the source of the inner error, so the place that first failed stays
    // visible; its number and description go into the %1 of the new text.
    return AGIError(LibErrorNumber(id), inner.Source(),
                    FormatMessage(LoadResString(id), ErrorTag(inner)));
}

void RaiseWrapped(int id, const AGIError &inner) {
    throw WrapError(id, inner);
}

// Call this only while an exception is being handled: the bare throw raises that exception again
// to find its type, and with none active it ends the program.
AGIError CurrentAsAGIError(std::string source) {
    try {
        throw;
    } catch (const AGIError &e) {
        // Returned unchanged with its own source; `source` serves only the other exception types.
        return e;
    } catch (const std::bad_alloc &) {
        return PlainError(err::plain::OutOfMemory, std::move(source));
    } catch (const std::out_of_range &) {
        return PlainError(err::plain::SubscriptOutOfRange, std::move(source));
    } catch (const std::filesystem::filesystem_error &) {
        return PlainError(err::plain::PathFileAccessError, std::move(source));
    } catch (...) {
        return PlainError(err::plain::InvalidCallOrArgument, std::move(source));
    }
}

} // namespace halvex
