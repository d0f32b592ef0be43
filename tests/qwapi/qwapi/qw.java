// Stand-in of the suite's Java API for compiling and running generated
// scripts in the tests: every call is printed as it happens.
package qwapi;

public final class qw {
    public static final int PASS = 0;
    public static final int FAIL = 1;

    private qw() {}

    private static int call(String text) {
        System.out.println("qw." + text);
        return 0;
    }

    public static int think_time(int seconds) { return call("think_time(" + seconds + ")"); }
    public static int start_transaction(String name) { return call("start_transaction(" + name + ")"); }
    public static int end_transaction(String name, int status) {
        return call("end_transaction(" + name + ", " + status + ")");
    }
    public static int rendezvous(String name) { return call("rendezvous(" + name + ")"); }
    public static int message(String text) { return call("message(" + text + ")"); }
}
