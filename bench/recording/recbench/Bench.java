package recbench;

import java.io.PrintWriter;
import java.lang.management.ManagementFactory;
import java.lang.management.ThreadMXBean;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.Arrays;

/**
 * The recording benchmark's client: N calls of Counter.next against a
 * server in the same VM, each timed. Writes to the file given: calls, the
 * median, the mean and the 90th percentile per call in microseconds, the
 * loop's whole time and the calling thread's processor time per call, the
 * peak heap use in kilobytes (sampled every 100 calls, garbage included)
 * and the heap still in use after a collection at the end of the calls.
 *
 *   java recbench.Bench N result-file
 */
public final class Bench {
    private Bench() {}

    public static void main(String[] args) throws Exception {
        int n = Integer.parseInt(args[0]);
        CounterServer server = new CounterServer();
        Counter counter = server.connect();
        long[] nanos = new long[n];
        Runtime vm = Runtime.getRuntime();
        long peak = 0;
        int v = 0;
        ThreadMXBean threads = ManagementFactory.getThreadMXBean();
        long cpu0 = threads.getCurrentThreadCpuTime();
        long wall0 = System.nanoTime();
        for (int i = 0; i < n; i++) {
            long t0 = System.nanoTime();
            v = counter.next(v);
            nanos[i] = System.nanoTime() - t0;
            if (i % 100 == 0) peak = Math.max(peak, vm.totalMemory() - vm.freeMemory());
        }
        long wall = System.nanoTime() - wall0;
        long cpu = threads.getCurrentThreadCpuTime() - cpu0;
        peak = Math.max(peak, vm.totalMemory() - vm.freeMemory());
        // What stays in use once the garbage is gone: the recording's data
        // (the sender's queue, the names of the recorded objects and values).
        System.gc();
        long retained = vm.totalMemory() - vm.freeMemory();
        if (v != n) throw new IllegalStateException("the server counted " + v + " of " + n);
        long total = 0;
        for (long t : nanos) total += t;
        Arrays.sort(nanos);
        try (PrintWriter w = new PrintWriter(Files.newBufferedWriter(Paths.get(args[1])))) {
            w.printf("calls %d%nmedian_us %.1f%nmean_us %.1f%np90_us %.1f%nloop_us %.1f%nthread_cpu_us %.1f%n"
                         + "peak_heap_kb %d%nretained_heap_kb %d%n", n,
                     nanos[n / 2] / 1000.0, total / 1000.0 / n, nanos[n * 9 / 10] / 1000.0, wall / 1000.0 / n,
                     cpu / 1000.0 / n, peak / 1024, retained / 1024);
        }
        System.exit(0);  // the exported counter would keep the VM alive
    }
}
