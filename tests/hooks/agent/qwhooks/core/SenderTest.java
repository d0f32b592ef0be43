package qwhooks.core;

import java.io.IOException;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.atomic.AtomicBoolean;

/** The sender against a log server in this VM (MemoryLogServer): order, batches, pauses, a server that goes. */
public final class SenderTest {
    private static Sender start(MemoryLogServer server, Fixture f, int capacity, int readTimeoutMs, int idleSeconds)
            throws IOException {
        Sender.Connector connector = server.connector(readTimeoutMs);
        Sender s = new Sender(connector.connect(), connector, capacity, Fixture.RENDERER, f.log, new VariableNames(),
                              idleSeconds);
        s.start();
        return s;
    }

    private static List<String> calls(int from, int n) {
        List<String> code = new ArrayList<>();
        for (int i = from; i < from + n; i++) code.add("call(" + i + ");\n");
        return code;
    }

    private static int count(List<MemoryLogServer.Request> requests, String type) {
        int n = 0;
        for (MemoryLogServer.Request r : requests) {
            if (r.type.equals(type)) n++;
        }
        return n;
    }

    /** Calls made faster than they are sent arrive in their order, many to a MULTI. */
    public void testBatchesInCallOrder() throws Exception {
        try (MemoryLogServer server = new MemoryLogServer(); Fixture f = new Fixture()) {
            Sender s = start(server, f, Sender.DEFAULT_CAPACITY, 5000, 60);
            for (int i = 0; i < 3000; i++) s.submit(Fixture.call(i));
            Check.isTrue(server.awaitCode(3000, 20000), "only " + server.code().size() + " of 3000 calls arrived");
            Check.equal(calls(0, 3000), server.code(), "the calls in order");
            int multis = count(server.requests(), "MULTI");
            Check.isTrue(multis < 3000 / 4, multis + " MULTI messages for 3000 calls: not batched");
            s.close();
            Check.equal(3000L, s.recordedCalls(), "recorded calls");
        }
    }

    /** With a queue of 4 and a slow server the application waits, loses nothing, and hook.log says so. */
    public void testFullQueueMakesTheApplicationWait() throws Exception {
        try (MemoryLogServer server = new MemoryLogServer(); Fixture f = new Fixture()) {
            server.answering((n, r, usual) -> {
                if (r.type.equals("MULTI")) sleep(5);
                return usual;
            });
            Sender s = start(server, f, 4, 5000, 60);
            for (int i = 0; i < 200; i++) s.submit(Fixture.call(i));
            s.close();
            Check.equal(calls(0, 200), server.code(), "every call, in order, once close() returned");
            Check.equal(1, f.logLines("(queue of 4 calls full)"), "the waits in hook.log");
            Check.equal(0, f.logLines("the application waited 0 times"), "waits counted");
        }
    }

    /**
     * After a pause of a second or more the sender lets the pause pass
     * since its previous lines and opens with an empty MULTI, before the
     * next call's lines.
     */
    public void testPauseIsMeasuredBeforeTheNextLines() throws Exception {
        try (MemoryLogServer server = new MemoryLogServer(); Fixture f = new Fixture()) {
            Sender s = start(server, f, Sender.DEFAULT_CAPACITY, 5000, 60);
            s.submit(Fixture.call(1));
            Check.isTrue(server.awaitCode(1, 5000), "the first call did not arrive");
            sleep(1300);
            s.submit(Fixture.call(2));
            Check.isTrue(server.awaitCode(2, 5000), "the second call did not arrive");
            List<MemoryLogServer.Request> multis = new ArrayList<>();
            for (MemoryLogServer.Request r : server.requests()) {
                if (r.type.equals("MULTI")) multis.add(r);
            }
            Check.equal(3, multis.size(), "MULTI messages: " + multis);
            Check.isTrue(multis.get(1).args.isEmpty(), "the pause's MULTI is empty: " + multis.get(1));
            long pauseMs = (multis.get(1).nanos - multis.get(0).nanos) / 1000000;
            Check.isTrue(pauseMs >= 1200, "the empty MULTI came " + pauseMs + " ms after the first call's lines");
            s.close();
        }
    }

    /** The server closes the connection: hook.log says so once, later calls are dropped at once and counted. */
    public void testServerThatClosesEndsTheRecordingOnce() throws Exception {
        checkServerThatGoes(MemoryLogServer.CLOSE, "(it closed the connection)");
    }

    /** The server stops answering: after the read timeout the recording ends the same way. */
    public void testServerThatStopsAnsweringIsLeftAfterTheReadTimeout() throws Exception {
        checkServerThatGoes(MemoryLogServer.SILENT, "(it stopped answering)");
    }

    private static void checkServerThatGoes(final String how, String why) throws Exception {
        try (MemoryLogServer server = new MemoryLogServer(); Fixture f = new Fixture()) {
            server.answering((n, r, usual) -> r.type.equals("MULTI") && n >= 4 ? how : usual);
            Sender s = start(server, f, 16, 300, 60);
            long start = System.nanoTime();
            for (int i = 0; i < 100; i++) {
                s.submit(Fixture.call(i));
                if (i % 10 == 0) sleep(20);
            }
            s.close();
            long ms = (System.nanoTime() - start) / 1000000;
            Check.isTrue(ms < 5000, "100 calls took " + ms + " ms with the server gone");
            Check.equal(1, f.logLines("the log server is gone " + why), "hook.log: " + f.hookLog());
            Check.equal(1, f.logLines("recorded calls were not sent"), "the unsent calls counted: " + f.hookLog());
        }
    }

    /** A connection idle for half the server's idle limit is replaced before the next lines. */
    public void testIdleConnectionIsReplacedBeforeTheServersLimit() throws Exception {
        try (MemoryLogServer server = new MemoryLogServer(); Fixture f = new Fixture()) {
            Sender s = start(server, f, Sender.DEFAULT_CAPACITY, 5000, 2);
            s.submit(Fixture.call(1));
            Check.isTrue(server.awaitCode(1, 5000), "the first call did not arrive");
            sleep(1300);
            s.submit(Fixture.call(2));
            Check.isTrue(server.awaitCode(2, 5000), "the second call did not arrive");
            Check.equal(2, server.connections(), "connections");
            List<MemoryLogServer.Request> requests = server.requests();
            Check.equal(2, requests.get(requests.size() - 1).connection, "the connection of the last request");
            s.close();
        }
    }

    /** With no idle limit (0) the one connection is kept. */
    public void testNoIdleLimitKeepsTheConnection() throws Exception {
        try (MemoryLogServer server = new MemoryLogServer(); Fixture f = new Fixture()) {
            Sender s = start(server, f, Sender.DEFAULT_CAPACITY, 5000, 0);
            s.submit(Fixture.call(1));
            Check.isTrue(server.awaitCode(1, 5000), "the first call did not arrive");
            sleep(1300);
            s.submit(Fixture.call(2));
            Check.isTrue(server.awaitCode(2, 5000), "the second call did not arrive");
            Check.equal(1, server.connections(), "connections");
            s.close();
        }
    }

    /**
     * Names stay unique across two VMs, and the names of one base are
     * numbered without a gap, whether the server counts a batch's names up
     * at once (RESERVE) or does not know RESERVE ("OK") and is asked
     * UNIQUE for each name.
     */
    public void testNamesStayUniqueByReserveOrUnique() throws Exception {
        for (boolean knowsReserve : new boolean[] {true, false}) {
            try (MemoryLogServer server = new MemoryLogServer(); Fixture f = new Fixture()) {
                if (!knowsReserve) server.withoutReserve();
                List<Sender> senders = new ArrayList<>();
                for (int vm = 0; vm < 2; vm++) {
                    VariableNames names = new VariableNames();
                    Sender.Renderer naming = (call, counts) -> {
                        RenderedCall r = new RenderedCall(call.describe());
                        String other = (Integer) call.args[0] % 2 == 0 ? "even" : "odd";
                        r.code = names.reserve("v") + " = " + names.reserve(other) + ";\n";
                        return r;
                    };
                    Sender.Connector connector = server.connector(5000);
                    Sender s = new Sender(connector.connect(), connector, Sender.DEFAULT_CAPACITY, naming, f.log, names,
                                          60);
                    s.start();
                    senders.add(s);
                }
                for (int i = 0; i < 3000; i++) senders.get(i % 2 == 0 ? 0 : i % 4 == 1 ? 1 : 0).submit(Fixture.call(i));
                for (Sender s : senders) s.close();
                Set<String> seen = new HashSet<>();
                Set<String> expected = new HashSet<>();
                for (int i = 1; i <= 3000; i++) expected.add("v" + i);
                for (int i = 1; i <= 1500; i++) {
                    expected.add("even" + i);
                    expected.add("odd" + i);
                }
                List<String> code = server.code();
                Check.equal(3000, code.size(), "calls sent");
                for (String line : code) {
                    for (String name : line.replace(";\n", "").split(" = ")) {
                        Check.isTrue(seen.add(name), "a name given twice: " + name);
                    }
                }
                Set<String> missing = new HashSet<>(expected);
                missing.removeAll(seen);
                seen.removeAll(expected);
                Check.isTrue(missing.isEmpty() && seen.isEmpty(), "names missing " + sample(missing) + ", names not "
                             + "expected " + sample(seen) + " (server knows RESERVE: " + knowsReserve + ")");
                int reserves = count(server.requests(), "RESERVE");
                int uniques = count(server.requests(), "UNIQUE");
                if (knowsReserve) {
                    Check.isTrue(uniques == 0 && reserves <= 3000 / 4, reserves + " RESERVE, " + uniques + " UNIQUE");
                } else {
                    Check.equal(6000, uniques, "UNIQUE requests once RESERVE was answered OK");
                    Set<Integer> fellBack = new HashSet<>();
                    for (MemoryLogServer.Request r : server.requests()) {
                        if (r.type.equals("UNIQUE")) fellBack.add(r.connection);
                        Check.isTrue(!r.type.equals("RESERVE") || !fellBack.contains(r.connection),
                                     "RESERVE asked again after it was answered OK");
                    }
                    Check.isTrue(reserves > 0, "RESERVE never tried");
                }
                Check.equal(2, f.logLines("sender figures: "), "hook.log: " + f.hookLog());
            }
        }
    }

    private static List<String> sample(Set<String> names) {
        List<String> some = new ArrayList<>(names);
        java.util.Collections.sort(some);
        return some.subList(0, Math.min(10, some.size()));
    }

    /**
     * The end of the VM while 4 threads go on calling: every call that
     * returned before the end is sent; a call that ends during the end
     * waits (until the VM halts) instead of returning unrecorded; the
     * server is never taken for gone.
     */
    public void testCallsDuringTheEndAreSentOrHeld() throws Exception {
        try (MemoryLogServer server = new MemoryLogServer(); Fixture f = new Fixture()) {
            final Sender s = start(server, f, 64, 5000, 60);
            final AtomicBoolean stop = new AtomicBoolean();
            final List<long[]> returned = Collections.synchronizedList(new ArrayList<long[]>());
            List<Thread> threads = new ArrayList<>();
            for (int t = 1; t <= 4; t++) {
                final int base = t * 100000;
                Thread thread = new Thread(() -> {
                    for (int i = 0; !stop.get(); i++) {
                        s.submit(Fixture.call(base + i));
                        returned.add(new long[] {base + i, System.nanoTime()});
                    }
                });
                threads.add(thread);
                thread.start();
            }
            sleep(100);
            s.close();
            sleep(20);
            long recorded = s.end();
            long ended = System.nanoTime();
            stop.set(true);
            for (Thread t : threads) t.join(10000);
            Set<String> sent = new HashSet<>(server.code());
            int checked = 0;
            synchronized (returned) {
                for (long[] r : returned) {
                    // A held call returns a second after the end at the earliest.
                    if (r[1] > ended + 500000000L) continue;
                    checked++;
                    Check.isTrue(sent.contains("call(" + r[0] + ");\n"), "call " + r[0] + " returned unrecorded");
                }
            }
            Check.isTrue(checked > 0, "no call returned before the end");
            Check.equal((long) server.code().size(), recorded, "recorded calls that end() gives");
            Check.equal(0, f.logLines("the log server is gone"), "hook.log: " + f.hookLog());
        }
    }

    /** An error reply is told once for each kind; the calls go on being sent. */
    public void testErrorRepliesAreToldOncePerKind() throws Exception {
        try (MemoryLogServer server = new MemoryLogServer(); Fixture f = new Fixture()) {
            server.answering((n, r, usual) -> r.type.equals("MULTI") ? "ERROR: cannot write code.jc (" + n + ")"
                                              : r.type.equals("LOG") ? "ERROR: log full" : usual);
            Sender s = start(server, f, Sender.DEFAULT_CAPACITY, 5000, 60);
            for (int i = 0; i < 3; i++) {
                s.submit(Fixture.call(i));
                Check.isTrue(server.awaitCode(i + 1, 5000), "call " + i + " did not arrive");
            }
            s.close();
            Check.equal(calls(0, 3), server.code(), "the calls after an error");
            Check.equal(1, f.logLines("the log server could not keep a MULTI message: ERROR: cannot write code.jc ("),
                        "hook.log: " + f.hookLog());
            Check.equal(1, f.logLines("the log server could not keep a LOG message: ERROR: log full"),
                        "hook.log: " + f.hookLog());
        }
    }

    static void sleep(long ms) {
        try {
            Thread.sleep(ms);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
