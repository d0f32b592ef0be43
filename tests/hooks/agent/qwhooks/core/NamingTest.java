package qwhooks.core;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.Arrays;

/** The names of the script's variables, and the .hooks reader. */
public final class NamingTest {
    /** Names are settled in the order they were reserved, by the server's counts or, without, by this VM's. */
    public void testVariableNamesSettleInOrder() {
        VariableNames names = new VariableNames();
        String a = names.reserve("bank");
        String b = names.reserve("account");
        String c = names.reserve("bank");
        Check.equal(Arrays.asList("bank", "account", "bank"), names.pending(), "pending bases");
        String line = a + " = x; " + b + ".y(" + c + ");";
        Check.isTrue(VariableNames.hasPlaceholder(line), "a line with unsettled names has placeholders");
        names.settle(Arrays.asList("7", "ERROR: no"));
        Check.equal("bank7 = x; account1.y(unnamed2);", names.resolve(line), "the first two settled");
        Check.equal(Arrays.asList("bank"), names.pending(), "still pending");
        names.settle(Arrays.asList((String) null));
        Check.equal("bank7 = x; account1.y(bank1);", names.resolve(line), "all settled");
        Check.equal("plain text", names.resolve("plain text"), "a text without names");
    }

    public void testHooksFileSectionsProtocolsAndBadLines() throws Exception {
        try (Fixture f = new Fixture()) {
            File hooks = new File(f.folder, "user.hooks");
            Files.write(hooks.toPath(), Arrays.asList(
                "# comment", "[com.example.Shop]", "  connect  ", "@protocol IONA", "[com.example.Other]", "skipped",
                "@protocol *", "[com.example.Outer$Inner]", "*", "[com.example.Broken", "not a method!",
                "@protocol", "[java.lang.Class]", "forName"), StandardCharsets.ISO_8859_1);
            HookTable table = new HookTable();
            HooksFile.read(hooks, "rmi", table, f.log);
            Check.isTrue(table.matches("com/example/Shop", "connect"), "a method of a section");
            Check.isTrue(!table.matches("com/example/Shop", "other"), "another method");
            Check.isTrue(!table.matches("com/example/Other", "skipped"), "a section of another protocol");
            Check.isTrue(table.matches("com/example/Outer$Inner", "anything"), "* of a nested class");
            Check.isTrue(!table.matches("com/example/Outer$Inner", "<init>"), "never a constructor");
            Check.isTrue(table.matches("java/lang/Class", "forName"), "after a bad @protocol the entries still apply");
            Check.isTrue(table.mayBeCalledBy("xx com/example/Shop yy".getBytes(StandardCharsets.ISO_8859_1)),
                         "a class file naming a hooked class");
            Check.isTrue(!table.mayBeCalledBy("com/example/Nothing".getBytes(StandardCharsets.ISO_8859_1)),
                         "a class file naming none");
            String log = String.join("\n", f.hookLog());
            Check.contains(log, "user.hooks line 10: not a class section: [com.example.Broken; ignored", "bad section");
            Check.contains(log, "user.hooks line 11: a method outside any class section: not a method!; ignored",
                           "method outside a section");
            Check.contains(log, "user.hooks line 12: @protocol names no protocol; ignored", "bare @protocol");
            Check.contains(log, ": 3 entries for the protocol rmi", "entries counted");
        }
    }
}
