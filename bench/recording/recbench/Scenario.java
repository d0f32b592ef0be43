package recbench;

import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;

/**
 * Applications for the recording tests, each a way of calling Counter that
 * the hooks must record faithfully. Every call passes a value that tells
 * which call it is (thread * 100000 + 2 * index: never a value that a call
 * returned, which the script would write as a variable), so a line of code.jc names
 * its call. The given file gets "returned V" for each call that returned
 * when the case needs to know, and "done" at the end.
 *
 *   java recbench.Scenario CASE FILE
 *
 *   threads   4 threads, 300 calls each, at once
 *   pause     a burst of 20000 calls (more than the recording's queue holds:
 *             the sender is still behind when the pause begins), a pause of
 *             6 s, 2 more calls
 *   exit      200 calls, then 4 threads that go on calling while main calls
 *             System.exit
 *   steady    a call every 100 ms for 8 s
 *   array     sum of an array that the application changes after the call
 */
public final class Scenario {
    private Scenario() {}

    public static void main(String[] args) throws Exception {
        String kind = args[0];
        FileOutputStream report = new FileOutputStream(args[1]);
        Counter counter = new CounterServer().connect();
        switch (kind) {
        case "threads": {
            Thread[] threads = new Thread[4];
            for (int t = 0; t < threads.length; t++) {
                int base = (t + 1) * 100000;
                threads[t] = new Thread(() -> calls(counter, base, 300));
                threads[t].start();
            }
            for (Thread t : threads) t.join();
            break;
        }
        case "pause":
            calls(counter, 100000, 20000);
            Thread.sleep(6000);
            calls(counter, 200000, 2);
            break;
        case "exit": {
            calls(counter, 100000, 200);
            for (int t = 2; t <= 5; t++) {
                int base = t * 100000;
                Thread runner = new Thread(() -> {
                    for (int i = 0;; i++) {
                        try {
                            counter.next(base + 2 * i);
                            say(report, "returned " + (base + 2 * i));
                        } catch (Exception e) {
                            return;
                        }
                    }
                });
                runner.setDaemon(true);
                runner.start();
            }
            Thread.sleep(50);
            say(report, "exit");
            System.exit(0);
            return;
        }
        case "steady":
            for (int i = 0; i < 80; i++) {
                counter.next(100000 + 2 * i);
                Thread.sleep(100);
            }
            break;
        case "array": {
            int[] values = {1, 2, 3};
            counter.sum(values);
            values[0] = 40;
            counter.sum(values);
            break;
        }
        default:
            throw new IllegalArgumentException(kind);
        }
        say(report, "done");
        System.exit(0);  // the exported counter would keep the VM alive
    }

    private static void calls(Counter counter, int base, int n) {
        try {
            for (int i = 0; i < n; i++) counter.next(base + 2 * i);
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
    }

    private static synchronized void say(FileOutputStream report, String line) {
        try {
            report.write((line + "\n").getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            // nothing to report to
        }
    }
}
