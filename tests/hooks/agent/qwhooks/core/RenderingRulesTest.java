package qwhooks.core;

import java.io.Serializable;
import java.lang.reflect.Method;
import java.net.URI;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Map;

import javax.tools.JavaCompiler;
import javax.tools.JavaFileObject;
import javax.tools.SimpleJavaFileObject;
import javax.tools.ToolProvider;

/**
 * The rules by which the recording hooks write values and results into the
 * script: values read from results (ValueOrigins), result variables
 * (ResultTypes), long texts (JavaText.text), waits for callbacks (Awaited),
 * releases (Releases).
 */
public final class RenderingRulesTest {
    private static void check(boolean ok, String what) {
        Check.isTrue(ok, what);
    }

    private static void same(Object expected, Object actual, String what) {
        check(expected == null ? actual == null : expected.equals(actual), what + ": expected " + shown(expected) + ", got "
              + shown(actual));
    }

    private static String shown(Object o) {
        String s = String.valueOf(o);
        return s.length() <= 120 ? s : s.substring(0, 120) + "... (" + s.length() + " characters)";
    }

    /** A value object as a server returns it. */
    public static final class Session implements Serializable {
        private static final long serialVersionUID = 1L;
        public final String token;
        public final String user;
        private final long account;

        public Session(String token, String user, long account) {
            this.token = token;
            this.user = user;
            this.account = account;
        }

        public long getAccount() {
            return account;
        }
    }

    public static final class Item implements Serializable {
        private static final long serialVersionUID = 1L;
        public String name;

        public Item(String name) {
            this.name = name;
        }
    }

    /** Results of each kind, for ResultTypes. */
    public interface Results {
        int[] seats();

        String[][] grid();

        List<Item> items();

        Map<String, Integer> stock();

        Hidden hidden();

        Session session();

        int count();
    }

    public abstract static class Visible implements Serializable {
        private static final long serialVersionUID = 1L;
    }

    static final class Hidden extends Visible {
        private static final long serialVersionUID = 1L;
    }

    interface Secret {}

    public interface Shown {}

    static final class Both implements Serializable, Secret, Shown {
        private static final long serialVersionUID = 1L;
    }

    private static String origin(ValueOrigins o, long thread, Object value, Class<?> type) {
        ValueOrigins.Origin found = o.find(thread, value, type);
        return found == null ? null : found.expression;
    }

    public void testValuesReadFromResults() {
        ValueOrigins o = new ValueOrigins();
        long main = 1;
        long other = 2;
        o.argument(main, "alice-smith");  // the application's own text, before any result holds it
        o.result(main, "session1", Session.class, new Session("4b68ec0c-aa", "alice-smith", 123456789L));
        o.result(main, "stamp1", long.class, 9876543210L);
        o.result(main, "level1", int.class, 2);
        o.result(main, "shelves1", String[].class, new String[] {"shelf-ab12", "shelf-cd34"});
        o.result(main, "receipts1", List.class, Arrays.asList(5000000001L, 5000000002L));
        o.result(main, "items1", Item[].class, new Item[] {new Item("kettle-7")});
        o.result(other, "count1", int.class, 4242);
        Object[][] cases = {
            // value, parameter type, thread, expected expression (null: a literal)
            {"4b68ec0c-aa", String.class, main, "session1.token"},
            {123456789L, long.class, main, "session1.getAccount()"},
            {9876543210L, long.class, main, "stamp1"},
            {9876543210L, Long.class, main, "stamp1"},
            {9876543210L, Object.class, main, "stamp1"},
            {9876543210L, int.class, main, null},  // a long expression cannot be an int
            {"shelf-cd34", String.class, main, "shelves1[1]"},
            {5000000002L, long.class, main, "(Long) receipts1.get(1)"},
            {"kettle-7", String.class, main, "items1[0].name"},
            {2, int.class, main, null},  // small: a loop counter is equal by chance
            {"alice-smith", String.class, main, null},  // passed before a result held it
            {"4b68ec0c-aa", String.class, other, null},  // another thread's result
            {4242, int.class, main, null},
            {4242, long.class, other, "count1"},
            {true, boolean.class, main, null},
        };
        for (Object[] c : cases) {
            same(c[3], origin(o, (Long) c[2], c[0], (Class<?>) c[1]), "origin of " + c[0] + " as " + c[1] + " on " + c[2]);
        }
        // The latest result that held the value is read.
        o.result(main, "stamp2", long.class, 9876543210L);
        same("stamp2", origin(o, main, 9876543210L, long.class), "the latest result");
    }

    public void testResultTypes() throws Exception {
        Object[][] cases = {
            // method, result, declared type, name base, declaration
            {"seats", new int[] {1}, int[].class, "seats", "int[]"},
            {"grid", new String[][] {{"a"}}, String[][].class, "grid", "String[][]"},
            {"items", new ArrayList<Item>(), List.class, "items", "List<Item>"},
            {"stock", Collections.emptyMap(), Map.class, "stock", "Map<String, Integer>"},
            {"hidden", new Hidden(), Visible.class, "visible", "Visible"},
            {"session", null, Session.class, "session", "Session"},
            {"count", 3, int.class, "count", "int"},
        };
        for (Object[] c : cases) {
            Method m = Results.class.getMethod((String) c[0]);
            Class<?> declared = ResultTypes.declaredType(m.getReturnType(), c[1], null);
            same(c[2], declared, "declared type of " + c[0]);
            same(c[3], ResultTypes.variableBase(m, declared), "name of " + c[0]);
            same(c[4], ResultTypes.typeText(m, declared, new ArrayList<Class<?>>()), "declaration of " + c[0]);
        }
        same(Shown.class, ResultTypes.nameableSupertype(Both.class), "a class that is not public, by its public interface");
        same(Visible[].class, ResultTypes.nameableSupertype(Hidden[].class), "an array of a class that is not public");
    }

    /** Compiles `String value = <expression>;` and gives the value the class holds. */
    private static String compiled(String expression) throws Exception {
        final String source = "public class LongText { public static String value() { return " + expression + "; } }";
        JavaCompiler javac = ToolProvider.getSystemJavaCompiler();
        final java.io.File out = java.nio.file.Files.createTempDirectory("longtext").toFile();
        try {
            JavaFileObject file = new SimpleJavaFileObject(URI.create("string:///LongText.java"), JavaFileObject.Kind.SOURCE) {
                @Override
                public CharSequence getCharContent(boolean ignoreEncodingErrors) {
                    return source;
                }
            };
            java.io.StringWriter errors = new java.io.StringWriter();
            boolean ok = javac.getTask(errors, null, null, Arrays.asList("-d", out.getPath()), null,
                                       Collections.singletonList(file)).call();
            if (!ok) return "does not compile: " + errors.toString().split("\n")[0];
            try (java.net.URLClassLoader loader = new java.net.URLClassLoader(new java.net.URL[] {out.toURI().toURL()})) {
                return (String) loader.loadClass("LongText").getMethod("value").invoke(null);
            }
        } finally {
            for (java.io.File f : out.listFiles()) f.delete();
            out.delete();
        }
    }

    public void testLongTextsCompileToTheSameValue() throws Exception {
        StringBuilder b = new StringBuilder();
        for (int i = 0; b.length() < 70000; i++) b.append("line ").append(i).append(" \"\u00e9\u20ac\\\"\n\ud83d\ude00");
        String[] texts = {b.substring(0, 70000), b.substring(0, 20000), "\u20ac".concat(b.substring(0, 30000))};
        for (String t : texts) {
            String written = JavaText.text(t);
            same(t, compiled(written), "the text of " + t.length() + " characters, compiled");
            check(written.startsWith("String.join") == JavaText.constantBytes(t) > JavaText.MAX_CONSTANT_BYTES,
                  "joined only when too long for one constant: " + t.length());
        }
        same("\"short\"", JavaText.text("short"), "a short text");
    }

    public void testWaitsForCallbacks() {
        Awaited a = new Awaited();
        Object listener = new Object();
        // A call back during call 1, which passes the listener (a recorded
        // call under way, the listener not named yet): counted, not waited for.
        a.arrived(new Awaited.Arrival(listener, false, 1), null);
        same("", a.before(2), "no wait for a call back during a call");
        // A notification after call 2, while the application waited.
        a.arrived(new Awaited.Arrival(listener, true, 2), "listener1");
        same("", a.before(2), "not before the call that started before it");
        same("Callbacks.await(listener1, 2);\n", a.before(3), "before the next call, with every call counted");
        same("", a.before(4), "once");
        a.arrived(new Awaited.Arrival(listener, true, 4), "listener1");
        same("Callbacks.await(listener1, 3);\n", a.before(-1), "at the end");
    }

    public void testReleases() {
        Releases r = new Releases();
        Object callback = new Object();
        Object connector = new Object();
        Object kept = new Object();
        r.opened(callback, "watcherCallback1");
        r.opened(connector, "jMXConnector1");
        r.opened(kept, "watcherCallback2");
        check(r.release(callback), "released by the application");
        check(!r.release(callback), "released once");
        check(r.release(connector), "closed by the application");
        try (Fixture f = new Fixture()) {
            same("Resources.release(watcherCallback2);\n", r.closing(f.log), "what the application never released");
            Check.contains(String.join("\n", f.hookLog()), "the application never released watcherCallback2", "hook.log");
            same(null, r.closing(f.log), "nothing left");
        } catch (Exception e) {
            throw new AssertionError(e);
        }
    }
}
