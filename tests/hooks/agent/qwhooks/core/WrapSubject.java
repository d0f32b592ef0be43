package qwhooks.core;

import java.io.IOException;

/**
 * The application's class whose calls CallSiteRewriterTest wraps: calls of
 * WrapSubject.Target and Class.forName, with values below them on the
 * stack, wide arguments, an exception caught by the caller, an object not
 * yet initialized, and a call in a constructor before the object is.
 */
public class WrapSubject {
    public static final class Target {
        public static long mix(long a, double b, int c, String d) {
            return a + (long) b + c + d.length();
        }

        public static void fail(String why) throws IOException {
            throw new IOException(why);
        }

        public int plus(int x) {
            return x + 1;
        }
    }

    /** Takes a value in its constructor. */
    public static class Holder {
        final long value;

        public Holder(long value) {
            this.value = value;
        }
    }

    /** Calls a hooked method before its super constructor: left alone. */
    public static final class Early extends Holder {
        public Early() {
            super(Target.mix(5L, 0.0, 0, ""));
        }
    }

    /** Only the class loader of the wrapped class sees it. */
    public static final class Secret {
    }

    public static String forName() throws Exception {
        return Class.forName("qwhooks.core.WrapSubject$Secret").getClassLoader().getClass().getSimpleName();
    }

    public static long stack() {
        return 1000 + Target.mix(1L, 2.5, 3, "four") * 10;
    }

    public static String caught() {
        try {
            Target.fail("on purpose");
            return "not thrown";
        } catch (IOException e) {
            return "caught " + e.getMessage();
        }
    }

    public static int virtual() {
        return new Target().plus(41);
    }

    public static long uninitialized() {
        return new Holder(Target.mix(2L, 0.0, 0, "")).value;
    }

    public static long early() {
        return new Early().value;
    }
}
