package qwhooks.core;

import java.io.File;
import java.io.Serializable;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.List;

import qwhooks.CapturedCall;

/** The lines that ScriptLines makes of captured calls: each kind of value, arrays, nested and non-public types. */
public final class ScriptLinesTest {
    public enum Color { RED, GREEN }

    public static final class Point implements Serializable {
        private static final long serialVersionUID = 1L;
        public int x;

        public Point(int x) {
            this.x = x;
        }
    }

    /** The remote-like API whose calls the tests render. */
    public interface Api {
        String primitives(int i, long l, double d, float f, boolean b, char c, short s, byte y);
        String text(String a, String b);
        int arrays(int[] numbers, String[] texts);
        int choice(Color c);
        int twice(int n);
        int value(Point p);
        void hidden(Hidden h);
    }

    private final Fixture f;
    private final VariableNames names = new VariableNames();
    private final ScriptLines script;
    private final Object api = new Object();

    public ScriptLinesTest() throws Exception {
        f = new Fixture();
        script = new ScriptLines(f.folder, f.log, names);
    }

    /** The call's line with its names settled (this VM's own counts), or null. */
    private RenderedCall render(String method, Object result, Throwable thrown, Object... args) {
        Method m = null;
        for (Method c : Api.class.getMethods()) {
            if (c.getName().equals(method)) m = c;
        }
        CapturedCall call = new CapturedCall(-1, m, api, args, 1);
        call.result = result;
        call.thrown = thrown;
        return finish(call);
    }

    private RenderedCall finish(CapturedCall call) {
        RenderedCall r = script.render(call, key -> null);
        List<String> counts = new ArrayList<>();
        for (int i = names.pending().size(); i > 0; i--) counts.add(null);
        names.settle(counts);
        if (r != null) r.code = names.resolve(r.code);
        return r;
    }

    private String code(String method, Object result, Object... args) {
        RenderedCall r = render(method, result, null, args);
        Check.isTrue(r != null, method + " was not rendered");
        return r.code;
    }

    public void testEachPrimitiveKindAndText() throws Exception {
        try (f) {
            Check.equal("primitives1 = api1.primitives(-7, 1099511627776L, 2.5, -0.25f, true, '\\'', (short) 300, (byte) -2);\n",
                        code("primitives", "r", -7, 1L << 40, 2.5, -0.25f, true, '\'', (short) 300, (byte) -2),
                        "primitives");
            Check.equal("text1 = api1.text(\"tab\\there \\\"quoted\\\" \\u00e9\", null);\n",
                        code("text", "t", "tab\there \"quoted\" \u00e9", null), "texts");
            Check.contains(String.join("", f.hookLog()), "was obtained outside the recording; the script leaves it null",
                           "hook.log");
        }
    }

    public void testArraysEnumsAndResultsPassedOn() throws Exception {
        try (f) {
            Check.equal("arrays1 = api1.arrays(new int[] {3, 1, 2}, new String[] {\"a\", null, \"c\\\\d\"});\n",
                        code("arrays", 6, new int[] {3, 1, 2}, new String[] {"a", null, "c\\d"}), "arrays");
            RenderedCall choice = render("choice", 1, null, Color.GREEN);
            Check.equal("choice1 = api1.choice(Color.GREEN);\n", choice.code, "an enum of a nested type");
            Check.isTrue(choice.imports.contains("import qwhooks.core.ScriptLinesTest.Color;\n"),
                         "the nested type's import: " + choice.imports);
            Check.equal("twice1 = api1.twice(2121);\n", code("twice", 4242, 2121), "first call");
            Check.equal("twice2 = api1.twice(twice1);\n", code("twice", 8484, 4242), "a result passed on");
            Check.equal("twice3 = api1.twice(21);\n", code("twice", 42, 21), "a small number");
            Check.equal("twice4 = api1.twice(42);\n", code("twice", 84, 42), "a small result stays a literal");
        }
    }

    public void testSerializableValueIsSavedAsItWasAtTheCall() throws Exception {
        try (f) {
            Point p = new Point(1);
            Method m = Api.class.getMethod("value", Point.class);
            CapturedCall call = new CapturedCall(-1, m, api, new Object[] {p}, 1);
            p.x = 99;  // after the call
            call.result = 1;
            Check.equal("value1 = api1.value((Point) SerialBytes.read(\"serialbyte0.dat\"));\n", finish(call).code,
                        "the value read back");
            File saved = new File(f.folder, "serialbyte0.dat");
            Check.isTrue(saved.isFile(), "serialbyte0.dat written");
            try (java.io.ObjectInputStream in = new java.io.ObjectInputStream(new java.io.FileInputStream(saved))) {
                Check.equal(1, ((Point) in.readObject()).x, "the saved value as it was at the call");
            }
        }
    }

    public void testFailedCallAndNonPublicType() throws Exception {
        try (f) {
            RenderedCall failed = render("twice", null, new IllegalStateException("no"), 3);
            Check.equal("try {\ntwice1 = api1.twice(3);\n} catch (Exception e) {\n"
                        + "qw.message(\"Api.twice ended with \" + e);\n}\n", failed.code, "a call that failed");
            Check.equal(null, render("hidden", null, null, new Hidden()), "a call with a non-public parameter type");
            Check.contains(String.join("\n", f.hookLog()), "its parameter type qwhooks.core.Hidden is not public",
                           "hook.log");
        }
    }
}

/** A type that a script in the default package cannot name. */
final class Hidden {
}
