// The main program's handle on the component: the eight members it calls through
// gLexmara, errors as RuntimeError, and the one object created on the first call.
#include "ComponentHarness.h"

#include "common/Lexmara.h"
#include "platform/RuntimeError.h"

using harness::RegistryOverride;
using harness::TemporaryFolder;

namespace {

TEST(Wrapper, TheEightMembers)
{
    // Field 2 of "a\r\nb\r\nc" split on the two-byte "\r\n" is expected to be "\nb", not "b". The
    // kept "\n" pins how a delimiter longer than one byte is stepped over: the field starts one
    // byte after the delimiter begins.
    EXPECT_EQ(gLexmara.GetDelimited("a\r\nb\r\nc", 2, "\r\n"), "\nb");
    // A field number past the last field gives empty text, not an error: "red,green,blue" has
    // three fields, so field 4 is "".
    EXPECT_EQ(gLexmara.GetDelimited("red,green,blue", 4, ","), "");
    EXPECT_EQ(gLexmara.StripCharacter("1.2.3.4\r", "\r"), "1.2.3.4");
    EXPECT_EQ(gLexmara.StripString("C:/tmp/dummy", "dummy"), "C:/tmp/");
    // Stripping an empty string gives empty text rather than the input unchanged.
    EXPECT_EQ(gLexmara.StripString("abc", ""), "");
    // LastInstr counts from 1: the last "_" in "a_b_c" is the fourth character.
    EXPECT_EQ(gLexmara.LastInstr("a_b_c", "_"), 4);
    // With only two arguments "b" matches the "B" in "ABC", at position 2.
    EXPECT_EQ(gLexmara.LastInstr("ABC", "b"), 2);
    // With true as the fourth argument the lowercase "b" no longer matches "ABC", and 0 means not
    // found.
    EXPECT_EQ(gLexmara.LastInstr("ABC", "b", -1, true), 0);
    // "aaa" with the delimiter "aa" is expected to give 2. This pins the count for a delimiter
    // that could overlap itself in the text.
    EXPECT_EQ(gLexmara.ItemCount("aaa", "aa"), 2);
    // The text after the start marker "/ " runs up to and including the end marker, so the ";"
    // stays in the result.
    EXPECT_EQ(gLexmara.Pluck("x/ abc;", "/ ", ";"), "abc;");

    // The explicit length 15 keeps the bytes after the embedded "\0". The count is 9 for
    // "pass,word", 2 for "\r\n", 1 for "\0" and 3 for "end". A C-string constructor would stop at
    // the "\0".
    const QByteArray plain("pass,word\r\n\0end", 15);
    const QByteArray cipher = gLexmara.StringEncrypt(plain, QByteArray("zzplern"));
    EXPECT_EQ(cipher.size(), plain.size());
    EXPECT_EQ(gLexmara.StringDecrypt(cipher, "zzplern"), plain);

    // An empty key is passed in and filled by StringEncrypt. The made key is at most 10 bytes, and
    // the round trip only works if the caller keeps the key it was given.
    QByteArray key;
    const QByteArray withMadeKey = gLexmara.StringEncrypt("topic", key);
    EXPECT_LE(key.size(), 10);
    EXPECT_EQ(gLexmara.StringDecrypt(withMadeKey, key), "topic");
}

// A walk over one text's fields converts it once; a changed text, a copy changed in
// place, and bytes the caller reuses are each read as they are now.
TEST(Wrapper, AWalkReadsTheTextAsItIsNow)
{
    const QByteArray text = "one,two,three";
    const char* const fields[] = {"one", "two", "three"};
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(gLexmara.GetDelimited(text, n, ","), fields[n - 1]);

    // Because of implicit sharing, changed and text share one buffer until the write below
    // detaches the copy. The reads that follow check that each array is read from its current
    // bytes, not from an earlier result.
    QByteArray changed = text;
    EXPECT_EQ(gLexmara.GetDelimited(changed, 2, ","), "two");
    changed[4] = 'T';
    EXPECT_EQ(gLexmara.GetDelimited(changed, 2, ","), "Two");
    EXPECT_EQ(gLexmara.GetDelimited(text, 2, ","), "two");
    // "one,two,three" split on "o" starts with an empty field before the first "o", so field 2 is
    // "ne,tw".
    EXPECT_EQ(gLexmara.GetDelimited(text, 2, "o"), "ne,tw");

    char buffer[] = "a|b|c";
    // fromRawData does not copy, so both arrays sit on the same address. After buffer[4] changes,
    // the same address holds "a|b|z", and the read must give "z". The length 5 leaves out the
    // terminating NUL.
    EXPECT_EQ(gLexmara.GetDelimited(QByteArray::fromRawData(buffer, 5), 3, "|"), "c");
    buffer[4] = 'z';
    EXPECT_EQ(gLexmara.GetDelimited(QByteArray::fromRawData(buffer, 5), 3, "|"), "z");
    // A null array gives empty text for field 1 rather than an error.
    EXPECT_EQ(gLexmara.GetDelimited(QByteArray(), 1, "|"), "");
}

TEST(Wrapper, AFailingMemberThrowsItsNumberAndDescription)
{
    try {
        // No "]" follows the "[" in "a]b[c", and this call is expected to raise error 5.
        gLexmara.Pluck("a]b[c", "[", "]");
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_EQ(e.description(), "Invalid procedure call or argument");
        // The error's source names the class, not the member that failed.
        EXPECT_EQ(e.source(), "L_Lexmara.Lexmara");
    }
    // A start position of 0 makes LastInstr raise an error.
    EXPECT_THROW(gLexmara.LastInstr("abc", "c", 0), platform::RuntimeError);
}

TEST(Wrapper, TheObjectIsCreatedOnceAndKept)
{
    // Any member call creates the shared object. The check right after confirms the object now
    // exists.
    gLexmara.ItemCount("a", "a");
    ASSERT_TRUE(gLexmara.isCreated());
    // Without a registration the kept object still answers: nothing is looked up again.
    const TemporaryFolder folder;
    const RegistryOverride override(folder.file("empty.ini"));
    EXPECT_EQ(gLexmara.GetDelimited("a,b", 2, ","), "b");
}

TEST(Wrapper, AnUnregisteredClassGivesError429AndIsTriedAgain)
{
    // A fresh Lexmara rather than gLexmara, so that creation has not happened yet when the
    // override is in place.
    Lexmara lexmara;
    {
        const TemporaryFolder folder;
        // The override lasts only until the end of this block. The call after the block therefore
        // sees the normal registration again.
        const RegistryOverride override(folder.file("empty.ini"));
        try {
            lexmara.GetDelimited("a,b", 1, ",");
            FAIL() << "created without registration";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), 429);
            EXPECT_TRUE(e.description().contains(QStringLiteral("not registered"))) << e.description().toStdString();
        }
        // A failed creation leaves nothing kept. The next call tries again, and outside the
        // override it succeeds.
        EXPECT_FALSE(lexmara.isCreated());
    }
    EXPECT_EQ(lexmara.GetDelimited("a,b", 1, ","), "a");
    EXPECT_TRUE(lexmara.isCreated());
}

TEST(Wrapper, ALibraryThatDoesNotLoadGives429)
{
    const TemporaryFolder folder;
    const std::string registry = folder.file("broken.ini");
    // This registers the class, but its InprocServer32 default value ("@") names a library file
    // that is never written into the folder. Loading fails, and the error text must carry that
    // path.
    lexmara::updateRegistryFile(registry, [&](lexmara::Registry& entries) {
        entries.setValue("CLSID\\" + lexmara::formatGuid(lexmara::CLSID_Lexmara) + "\\InprocServer32", "@",
                         folder.file("missing.so"));
    });
    const RegistryOverride override(registry);
    Lexmara lexmara;
    try {
        lexmara.ItemCount("a", "a");
        FAIL() << "created from a missing library";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 429);
        EXPECT_TRUE(e.description().contains(QStringLiteral("missing.so"))) << e.description().toStdString();
    }
}

} // namespace
