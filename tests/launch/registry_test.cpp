// The companion library's registry functions and the registered JRE.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "companion/jvenvkit.h"
#include "tests/support/javaenv.h"

namespace {

// Every value of these tests lives under this key of the current user, inside a RegistrySandbox.
const char kKey[] = "Software\\MivjavaTest\\Registry";

// Copies a heap string and frees it with std::free; null becomes "<null>", so a missing value can
// be compared like any other string.
std::string takeOwned(char *owned) {
    if (!owned) return "<null>";
    std::string out = owned;
    std::free(owned);
    return out;
}

}  // namespace

// get_reg_text returns the whole value or null. The default value is read for both "" and a null
// name, an expandable string comes back unexpanded, and a value stored without its terminator
// still reads as "abc". A DWORD value, a missing value and a missing key all give null.
TEST(Registry, StringValuesAreReadWholeOrNotAtAll) {
    RegistrySandbox reg;
    std::string longValue(10000, 'v');
    // The marker at index 4096 shows whether a read was cut at that length.
    longValue[4096] = 'X';
    reg.setString(HKEY_CURRENT_USER, kKey, "long", longValue);
    reg.setString(HKEY_CURRENT_USER, kKey, "", "default value");
    reg.setRaw(HKEY_CURRENT_USER, kKey, "expand", REG_EXPAND_SZ, std::string("%TEMP%\\x\0", 9));
    reg.setRaw(HKEY_CURRENT_USER, kKey, "unterminated", REG_SZ, "abc");
    reg.setRaw(HKEY_CURRENT_USER, kKey, "number", REG_DWORD, std::string("\x01\0\0\0", 4));

    EXPECT_EQ(longValue, takeOwned(get_reg_text(HKEY_CURRENT_USER, kKey, "long")));
    EXPECT_EQ("default value", takeOwned(get_reg_text(HKEY_CURRENT_USER, kKey, "")));
    EXPECT_EQ("default value", takeOwned(get_reg_text(HKEY_CURRENT_USER, kKey, nullptr)));
    EXPECT_EQ("%TEMP%\\x", takeOwned(get_reg_text(HKEY_CURRENT_USER, kKey, "expand")));
    EXPECT_EQ("abc", takeOwned(get_reg_text(HKEY_CURRENT_USER, kKey, "unterminated")));
    EXPECT_EQ("<null>", takeOwned(get_reg_text(HKEY_CURRENT_USER, kKey, "number")));
    EXPECT_EQ("<null>", takeOwned(get_reg_text(HKEY_CURRENT_USER, kKey, "missing")));
    EXPECT_EQ("<null>", takeOwned(get_reg_text(HKEY_CURRENT_USER, "Software\\MivjavaTest\\None", "x")));

    // The buffer form: whole into a buffer that holds it, else nothing.
    char guard[4200];
    std::memset(guard, '#', sizeof guard);
    char *buf = guard + 8;
    // "default value" is 13 characters, so 14 bytes hold it with its terminator and the call
    // returns nonzero; with 13 bytes it returns 0 and leaves an empty string.
    EXPECT_NE(0, get_reg_value(HKEY_CURRENT_USER, kKey, "", buf, 14));
    EXPECT_STREQ("default value", buf);
    EXPECT_EQ(0, get_reg_value(HKEY_CURRENT_USER, kKey, "", buf, 13));
    EXPECT_STREQ("", buf);
    // The 10000-character value does not fit in 4096 bytes: the call returns 0, leaves an empty
    // string and writes nothing at index 4096.
    EXPECT_EQ(0, get_reg_value(HKEY_CURRENT_USER, kKey, "long", buf, 4096));
    EXPECT_STREQ("", buf);
    EXPECT_EQ('#', guard[8 + 4096]) << "wrote past the buffer";
    EXPECT_EQ('#', guard[7]);
    EXPECT_EQ(0, get_reg_value(HKEY_CURRENT_USER, kKey, "missing", buf, 100));
}

// The last argument of set_reg_value is a length: 7 stores only "-Xmx96m", -1 stores the whole
// string and 0 an empty one. Missing keys, even nested ones, are created. Deleting a value returns
// nonzero once, then 0, and 0 for a key that does not exist.
TEST(Registry, SetCreatesKeyAndDeleteRemovesValue) {
    RegistrySandbox reg;
    reg.hide(HKEY_CURRENT_USER, kKey, "p");  // the sandbox removes what the test creates
    reg.hide(HKEY_CURRENT_USER, std::string(kKey) + "\\Deeper\\Still", "q");
    EXPECT_NE(0, set_reg_value(HKEY_CURRENT_USER, kKey, "p", "-Xmx96m -Dx=1", 7));
    EXPECT_EQ("-Xmx96m", takeOwned(get_reg_text(HKEY_CURRENT_USER, kKey, "p")));
    EXPECT_NE(0, set_reg_value(HKEY_CURRENT_USER, kKey, "p", "all of it", -1));
    EXPECT_EQ("all of it", takeOwned(get_reg_text(HKEY_CURRENT_USER, kKey, "p")));
    std::string deeper = std::string(kKey) + "\\Deeper\\Still";
    EXPECT_NE(0, set_reg_value(HKEY_CURRENT_USER, deeper.c_str(), "q", "", 0));
    EXPECT_EQ("", takeOwned(get_reg_text(HKEY_CURRENT_USER, deeper.c_str(), "q")));

    EXPECT_NE(0, delete_reg_value(HKEY_CURRENT_USER, kKey, "p"));
    EXPECT_EQ("<null>", takeOwned(get_reg_text(HKEY_CURRENT_USER, kKey, "p")));
    EXPECT_EQ(0, delete_reg_value(HKEY_CURRENT_USER, kKey, "p"));
    EXPECT_EQ(0, delete_reg_value(HKEY_CURRENT_USER, "Software\\MivjavaTest\\None", "p"));
}

// Subkey names come back joined with ';' and with no trailing separator.
TEST(Registry, SubkeysJoinedWithSemicolons) {
    RegistrySandbox reg;
    std::string base = std::string(kKey) + "\\Plugins";
    std::string longName(100, 'n');
    for (const std::string &name : {std::string("1.3.1"), std::string("1.4.2_03"), std::string("1.6.0_20"), longName}) {
        reg.setString(HKEY_CURRENT_USER, base + "\\" + name, "JavaHome", "C:\\j");
    }
    std::string all = takeOwned(get_reg_subkey_text(HKEY_CURRENT_USER, base.c_str()));
    EXPECT_EQ("1.3.1;1.4.2_03;1.6.0_20;" + longName, all);

    char buf[64];
    // The joined list is 5+8+8+100 characters plus 3 separators, 124 in all, which does not fit in
    // 64 bytes, so the call returns 0 with an empty string.
    EXPECT_EQ(0, get_reg_subkeys(HKEY_CURRENT_USER, base.c_str(), buf, sizeof buf));
    EXPECT_STREQ("", buf);
    EXPECT_NE(0, get_reg_subkeys(HKEY_CURRENT_USER, (base + "\\1.3.1").c_str(), buf, sizeof buf));
    EXPECT_STREQ("", buf);  // a key without subkeys: an empty list
    EXPECT_EQ("<null>", takeOwned(get_reg_subkey_text(HKEY_CURRENT_USER, "Software\\MivjavaTest\\None")));
}

// The JRE folder is the JavaHome of the subkey named by CurrentVersion; it is null when
// CurrentVersion is unset or names no subkey, and other version subkeys such as 1.4 are ignored.
TEST(Registry, JreDirIsJavaHomeOfCurrentVersion) {
    JavaEnv env;
    EXPECT_EQ("<null>", takeOwned(getJREDirFromRegistry()));
    env.reg.setString(HKEY_LOCAL_MACHINE, kJreKey, "CurrentVersion", "1.3");
    EXPECT_EQ("<null>", takeOwned(getJREDirFromRegistry())) << "no key for the version";
    env.reg.setString(HKEY_LOCAL_MACHINE, std::string(kJreKey) + "\\1.3", "JavaHome", "C:\\Program Files\\JavaSoft\\JRE\\1.3");
    env.reg.setString(HKEY_LOCAL_MACHINE, std::string(kJreKey) + "\\1.4", "JavaHome", "C:\\j2re1.4");
    EXPECT_EQ("C:\\Program Files\\JavaSoft\\JRE\\1.3", takeOwned(getJREDirFromRegistry()));
}
