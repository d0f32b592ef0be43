package qwhooks.core;

import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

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

    static void sleep(long ms) {
        try {
            Thread.sleep(ms);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
