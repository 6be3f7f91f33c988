/*
 * Builds library errors and plain errors, wraps one in another, and turns standard exceptions into
 * the same error type, checking number, source and text at each step. Library ids are offset into
 * a range of their own, while plain errors keep their number as it is.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "base/errors.h"

namespace halvex {
namespace {

TEST(Errors, LibraryErrorNumberAndText) {
    auto e = LibError(563, "agiGame");
    // 563 is 0x233, placed above the base 0x80040000.
    EXPECT_EQ(static_cast<uint32_t>(e.Number()), 0x80040233u);
    EXPECT_EQ(e.Description(), "Property or method not available until object is loaded.");
    EXPECT_EQ(e.Source(), "agiGame");
}

// An error is thrown and caught by copy: copies cannot throw, and a copy or a move leaves every
// error, the source included, with all its fields.
TEST(Errors, CopiesAndMovesKeepEveryField) {
    static_assert(std::is_nothrow_copy_constructible_v<AGIError>);
    static_assert(std::is_nothrow_copy_assignable_v<AGIError>);
    AGIError original(LibErrorNumber(516), "source", "text");
    AGIError copied = original;
    AGIError assigned(0, "", "");
    assigned = copied;
    AGIError moved = std::move(original);
    for (const AGIError *e : {&original, &copied, &assigned, &moved}) {
        EXPECT_EQ(e->Number(), LibErrorNumber(516));
        EXPECT_EQ(e->Source(), "source");
        EXPECT_EQ(e->Description(), "text");
        EXPECT_STREQ(e->what(), "text");
    }
}

TEST(Errors, FormatterFillsThreeArguments) {
    // Markers beyond %3 and a lone % stay in the text as they are.
    EXPECT_EQ(FormatMessage("%1-%2-%3 %4 %", "a", "b", "c"), "a-b-c %4 %");
    EXPECT_EQ(LibError(507, "x", "559", "VOL.0").Description(),
              "Error 559 while reading resource in VOL.0.");
}

TEST(Errors, WrappedErrorKeepsInnerSource) {
    auto inner = LibError(516, "HALVEX.agiResource");
    auto outer = WrapError(632, inner);
    EXPECT_EQ(outer.Number(), LibErrorNumber(632));
    EXPECT_EQ(outer.Source(), "HALVEX.agiResource");
    // The inner number is written signed: id 516 is 0x204, and 0x80040204 read as a signed number
    // is -2147220988.
    EXPECT_EQ(outer.Description(),
              "Error in CompileView(-2147220988:Resource can't exceed maximum allowable size.)");
}

TEST(Errors, PlainErrorsKeepStandardText) {
    EXPECT_EQ(PlainError(9, "s").Description(), "Subscript out of range");
    EXPECT_EQ(PlainError(380, "s").Number(), 380);
}

TEST(Errors, StandardFailuresMapToPlainNumbers) {
    auto map = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            // The exception is not passed along, so this call has to stand inside the handler,
            // where there is a current one to convert.
            return CurrentAsAGIError("src").Number();
        }
        // 0 means that nothing was thrown, which no expected number below equals.
        return 0;
    };
    EXPECT_EQ(map([] { throw std::bad_alloc(); }), 7);
    EXPECT_EQ(map([] { throw std::out_of_range("x"); }), 9);
    // The result tells whether the call finished without an error; the error itself is swallowed.
    EXPECT_FALSE(IgnoreErrors([] { RaiseLib(511, "s"); }));
    EXPECT_TRUE(IgnoreErrors([] {}));
}

} // namespace
} // namespace halvex
