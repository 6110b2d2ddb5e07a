#include "platform/framework/system/CLazyLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(LazyLibraryTest, AMissingLibraryOrFunctionIsNamedWithItsReason)
{
    CLazyLibrary missing("libvt-no-such-library.so.7");
    QString error;
    EXPECT_FALSE(missing.Open(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The library libvt-no-such-library.so.7 could not be loaded: ")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("No such file"))) << error.toStdString();
    // Asked again, it says the same rather than a first success or a crash.
    EXPECT_THROW(missing.Symbol("strlen"), CLazyLibrary::Missing);

    CLazyLibrary c("libc.so.6");
    ASSERT_TRUE(c.Open(&error));
    try {
        c.Symbol("vt_no_such_function");
        ADD_FAILURE() << "a missing function was found";
    } catch (const CLazyLibrary::Missing& e) {
        EXPECT_STREQ(e.what(), "The library libc.so.6 has no function vt_no_such_function");
    }
}

CLazyLibrary& cLibrary()
{
    static CLazyLibrary library("libc.so.6");
    return library;
}

TEST(LazyLibraryTest, ACallReachesTheLibrarysFunction)
{
    for (const char* text : {"decibel", ""})
        EXPECT_EQ(VT_LAZY_CALL(cLibrary(), strlen)(text), std::strlen(text));
}

// The functions named at construction are looked up at the opening: a library without
// one of them does not open, and a call to one not named is refused, never made.
TEST(LazyLibraryTest, ALibraryWithoutAFunctionItIsCalledForDoesNotOpen)
{
    CLazyLibrary lacking("libc.so.6", {"strlen", "vt_no_such_function"});
    QString error;
    EXPECT_FALSE(lacking.Open(&error));
    EXPECT_EQ(error, QStringLiteral("The library libc.so.6 has no function vt_no_such_function"));
    EXPECT_THROW(lacking.Symbol("strlen"), CLazyLibrary::Missing);

    CLazyLibrary named("libc.so.6", {"strlen"});
    ASSERT_TRUE(named.Open(&error));
    EXPECT_NE(named.Symbol("strlen"), nullptr);
    EXPECT_THROW(named.Symbol("strcmp"), CLazyLibrary::Missing);
}

} // namespace
