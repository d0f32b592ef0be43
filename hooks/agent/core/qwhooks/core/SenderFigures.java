package qwhooks.core;

import java.lang.management.ManagementFactory;
import java.lang.management.ThreadMXBean;
import java.util.Locale;

/**
 * What the sender's stages cost, for one line of hook.log at the end: the
 * calls sent, how long the sender was busy with them (calls per second it
 * sustains), and per call the time spent making the lines (rendering and
 * naming), settling the variable names with the log server, and sending
 * the lines (writing them, then waiting for the server's replies: the log
 * server, the handler and the section files). Counted on the sender's side
 * only, a few clock readings per batch: nothing on the application's
 * thread.
 */
final class SenderFigures {
    private long calls;
    private long batches;
    private long requests;
    private long nameRequests;
    private long firstNanos;
    private long lastNanos;
    private long busyNanos;
    private long renderNanos;
    private long namesNanos;
    private long writeNanos;
    private long replyNanos;
    private long threadId = -1;
    /** The sender thread's processor time when it ended, or -1. */
    private long endedCpuNanos = -1;

    /** The sender's own thread, whose processor time the line gives. */
    synchronized void senderThread(Thread t) {
        threadId = t.getId();
    }

    /** A batch whose first call was captured at `capturedNanos` was sent between `start` and `end`. */
    /** On the sender's thread as it ends: its processor time so far. */
    synchronized void senderEnds() {
        try {
            ThreadMXBean bean = ManagementFactory.getThreadMXBean();
            if (bean.isCurrentThreadCpuTimeSupported()) endedCpuNanos = bean.getCurrentThreadCpuTime();
        } catch (RuntimeException | LinkageError e) {
            // no processor time then
        }
    }

    synchronized void batch(int n, long capturedNanos, long start, long end) {
        if (batches++ == 0) firstNanos = capturedNanos;
        calls += n;
        lastNanos = end;
        busyNanos += end - start;
    }

    synchronized void rendered(long nanos) {
        renderNanos += nanos;
    }

    synchronized void named(long nanos, int requests) {
        namesNanos += nanos;
        nameRequests += requests;
        this.requests += requests;
    }

    synchronized void sent(long writing, int requests) {
        writeNanos += writing;
        this.requests += requests;
    }

    synchronized void waited(long nanos) {
        replyNanos += nanos;
    }

    /** The line for hook.log; null when nothing was sent. */
    synchronized String line() {
        if (calls == 0) return null;
        long cpu = endedCpuNanos >= 0 ? endedCpuNanos : liveCpuNanos();
        return String.format(Locale.ROOT,
            "sender figures: %d calls in %d batches, %d requests (%d for names); %.3f s from the first call's "
                + "capture to the last reply (%.0f calls/s), busy sending %.3f s (%.0f calls/s); per call: "
                + "rendering %.2f us, names %.2f us, writing the lines %.2f us, waiting for replies %.2f us, "
                + "sender thread processor time %s",
            calls, batches, requests, nameRequests, seconds(lastNanos - firstNanos),
            calls / Math.max(1e-9, seconds(lastNanos - firstNanos)), seconds(busyNanos),
            calls / Math.max(1e-9, seconds(busyNanos)), perCall(renderNanos), perCall(namesNanos),
            perCall(writeNanos), perCall(replyNanos),
            cpu < 0 ? "unknown" : String.format(Locale.ROOT, "%.2f us", perCall(cpu)));
    }

    /** The processor time of the sender's thread while it runs, or -1. */
    private long liveCpuNanos() {
        try {
            ThreadMXBean bean = ManagementFactory.getThreadMXBean();
            return threadId >= 0 && bean.isThreadCpuTimeSupported() ? bean.getThreadCpuTime(threadId) : -1;
        } catch (RuntimeException | LinkageError e) {
            return -1;
        }
    }

    private static double seconds(long nanos) {
        return nanos / 1e9;
    }

    private double perCall(long nanos) {
        return nanos / 1000.0 / calls;
    }
}
