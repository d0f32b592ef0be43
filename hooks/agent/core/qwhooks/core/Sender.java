package qwhooks.core;

import java.io.EOFException;
import java.io.IOException;
import java.net.SocketTimeoutException;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.HashMap;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.TimeUnit;

import qwhooks.CapturedCall;

/**
 * Takes the calls that the application's threads captured and sends their
 * script lines to the log server from a thread of its own, in the order of
 * the calls, so that a recorded call costs the application little more
 * than the capture.
 *
 * The queue between the application and the sender is bounded: when it is
 * full, the application's thread waits (hook.log tells how often). The
 * sender takes what has queued up as one batch and sends it in two
 * pipelined exchanges: RESERVE for the batch's new variable names (one
 * request for each name's base, which the server counts up by the number
 * of names; UNIQUE for each name from a server that does not know RESERVE),
 * then IMPORTS, VARS, CALLBACK, one MULTI with a CODE item per call (one
 * progress notification each) and LOG. While the server takes a batch's
 * lines the sender makes the next batch's; it reads their replies after it
 * has sent the next RESERVE, before the next lines (one batch in flight at
 * most), and at once when the queue is empty: the calls count as recorded
 * (and hook.log gets their lines) once the replies are read. A batch never
 * spans a pause of the
 * application: after a pause of a second or more, the sender lets as much
 * time pass since its previous lines as the application paused, and opens
 * with an empty MULTI, so that the server measures the pause (think time)
 * before anything else restarts its clock.
 *
 * close() (at the end of the VM) sends what is queued; calls made after it
 * are sent by their own thread before they return, until end(), after which
 * nothing is sent. When the log server is gone or stops answering, hook.log
 * says so once and every later call is dropped at once: the application
 * goes on. An error reply ("ERROR: ...") is told in hook.log once for each
 * kind; the recording goes on. A connection idle for half the server's
 * idle limit is replaced before the next lines.
 */
final class Sender implements ScriptLines.Counts {
    /** Opens a new connection to the log server (secret presented). */
    interface Connector {
        LogChannel connect() throws IOException;
    }

    /** Makes the lines of a captured call on the sender's thread; null when it cannot. */
    interface Renderer {
        RenderedCall render(CapturedCall call, ScriptLines.Counts counts);

        /** Notes a call that reached a listener of the application, in order with the calls. */
        default void arrived(Awaited.Arrival arrival) {}

        /** The lines after the last call, at the end of the VM; null when there are none. */
        default RenderedCall closing() {
            return null;
        }
    }

    /** A captured call, or a call that reached a listener of the application (arrival). */
    private static final class Item {
        final CapturedCall call;
        final Awaited.Arrival arrival;
        final long nanos;

        Item(CapturedCall call, Awaited.Arrival arrival, long nanos) {
            this.call = call;
            this.arrival = arrival;
            this.nanos = nanos;
        }
    }

    /** Lines written to the server whose replies are not read yet. */
    private static final class Flight {
        final List<String> types;
        final int calls;
        final List<String> hookLog;

        Flight(List<String> types, int calls, List<String> hookLog) {
            this.types = types;
            this.calls = calls;
            this.hookLog = hookLog;
        }
    }

    static final int DEFAULT_CAPACITY = 8192;
    /** The log server's key of the names made of a base. */
    private static final String VARIABLE_KEY = "qwhooks.variable.";
    private static final int BATCH_ITEMS = 2048;
    private static final int MESSAGE_BYTES = 256 * 1024;
    private static final long PAUSE_NANOS = TimeUnit.SECONDS.toNanos(1);

    private final int capacity;
    private final Connector connector;
    private final Renderer renderer;
    private final HookLog log;
    private final VariableNames names;
    /** A connection idle this long is replaced before the next lines (0: never). */
    private final long reconnectNanos;

    private final Object lock = new Object();
    private final ArrayDeque<Item> queue = new ArrayDeque<>();
    private boolean direct;
    private volatile boolean gone;
    private int waitingThreads;
    private long waits;
    private long dropped;

    /** Held while lines are on the wire; guards what follows. */
    private final Object sendLock = new Object();
    private LogChannel channel;
    private long lastCaptureNanos;
    private long lastSentNanos;
    private final Set<String> importsSent = new HashSet<>();
    /** The kinds of error replies told in hook.log. */
    private final Set<String> errorKinds = new HashSet<>();
    private volatile long recorded;
    private volatile long endedNanos;
    /** Whether the server counts names up by more than one (RESERVE); false once it answers otherwise. */
    private boolean reserves = true;
    private final SenderFigures figures = new SenderFigures();
    /** The last batch's lines while the server takes them (and the sender makes the next batch's). */
    private Flight flight;
    /** The time spent reading the replies to lines in flight, in all. */
    private long waitedNanos;
    private static final long ENDED_HOLD_NANOS = TimeUnit.SECONDS.toNanos(1);

    /**
     * `idleLimitSeconds`: the log server closes a connection idle that long
     * (0: never); the sender opens a new one when half of it has passed.
     */
    Sender(LogChannel channel, Connector connector, int capacity, Renderer renderer, HookLog log,
           VariableNames names, int idleLimitSeconds) {
        this.channel = channel;
        this.connector = connector;
        this.renderer = renderer;
        this.log = log;
        this.names = names;
        this.capacity = Math.max(1, capacity);
        this.reconnectNanos = idleLimitSeconds > 0 ? TimeUnit.SECONDS.toNanos(idleLimitSeconds) / 2 : 0;
        this.lastSentNanos = System.nanoTime();
    }

    void start() {
        Thread t = new Thread(this::run, "qwhooks-sender");
        t.setDaemon(true);
        figures.senderThread(t);
        t.start();
    }

    long recordedCalls() {
        return recorded;
    }

    /** Hands a captured call over; waits only while the queue is full. */
    void submit(CapturedCall call) {
        submit(new Item(call, null, System.nanoTime()));
    }

    /** Hands over a call that reached a listener of the application, in order with the recorded calls. */
    void submitArrival(Awaited.Arrival arrival) {
        submit(new Item(null, arrival, System.nanoTime()));
    }

    private void submit(Item item) {
        // A call that making the lines led to (on the sender's thread, or on
        // a thread that sends its own calls) is the hooks' own.
        if (Thread.holdsLock(sendLock)) return;
        if (endedNanos != 0) {
            holdAfterTheEnd();
            return;
        }
        synchronized (lock) {
            if (gone) {
                dropped++;
                return;
            }
            if (!direct) {
                if (queue.size() >= capacity) awaitRoom();
                if (gone) {
                    dropped++;
                    return;
                }
                if (!direct) {
                    queue.add(item);
                    if (queue.size() == 1) lock.notifyAll();
                    return;
                }
            }
        }
        synchronized (sendLock) {
            // Checked under the lock that end() takes: a call is either sent
            // before the end or held after it, never sent on a closed channel.
            if (endedNanos == 0) {
                sendQueued();
                send(Collections.singletonList(item));
                land();
                return;
            }
        }
        holdAfterTheEnd();
    }

    /**
     * A call that ends after the end: the VM halts in a moment (the shutdown
     * hooks are running). The call is not let return unrecorded meanwhile,
     * nor held up for long (a second after the end at most).
     */
    private void holdAfterTheEnd() {
        sleepUntil(endedNanos + ENDED_HOLD_NANOS);
    }

    /** Under lock: waits until the queue has room, the sender is closed or the server gone. */
    private void awaitRoom() {
        waits++;
        waitingThreads++;
        boolean interrupted = false;
        while (queue.size() >= capacity && !gone && !direct) {
            try {
                lock.wait();
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        waitingThreads--;
        if (interrupted) Thread.currentThread().interrupt();
    }

    private void run() {
        for (;;) {
            synchronized (lock) {
                while (queue.isEmpty() && !direct) {
                    try {
                        lock.wait();
                    } catch (InterruptedException e) {
                        // the sender ends with the VM only
                    }
                }
                if (direct) {
                    // Its processor time, for the figures, while it is there to ask.
                    figures.senderEnds();
                    return;
                }
            }
            synchronized (sendLock) {
                sendQueued();
            }
        }
    }

    /**
     * Sends everything queued, then lets later calls be sent by their own
     * threads; at the end of the VM, before the shutdown hook's last line.
     * Hook.log gets the figures.
     */
    void close() {
        synchronized (lock) {
            direct = true;
            lock.notifyAll();
        }
        synchronized (sendLock) {
            sendQueued();
            sendClosing();
        }
        synchronized (lock) {
            log.line("the application waited " + waits + " times for the sender (queue of " + capacity
                         + " calls full)");
            if (dropped > 0) log.line(dropped + " recorded calls were not sent");
            // Under the lock: the sender's thread is either still there or
            // has left its processor time (it ends under this lock).
            String f = figures.line();
            if (f != null) log.line(f);
        }
    }

    /**
     * The end, after close(): waits for a call being sent, closes the
     * connection, and gives the number of recorded calls; nothing is sent
     * after it. A call that ends after it (the VM halts once the shutdown
     * hooks are done) waits until a second after the end and is not
     * recorded.
     */
    long end() {
        synchronized (sendLock) {
            endedNanos = System.nanoTime();
            channel.close();
            return recorded;
        }
    }

    /** Under sendLock: sends the queue's batches, oldest first. */
    private void sendQueued() {
        for (;;) {
            List<Item> batch = new ArrayList<>();
            synchronized (lock) {
                Item last = null;
                while (!queue.isEmpty() && batch.size() < BATCH_ITEMS) {
                    Item next = queue.peek();
                    if (last != null && next.nanos - last.nanos >= PAUSE_NANOS) break;
                    batch.add(last = queue.poll());
                }
                if (waitingThreads > 0) lock.notifyAll();
            }
            if (batch.isEmpty()) {
                land();
                return;
            }
            send(batch);
        }
    }

    /** Under sendLock: one batch of calls made without a pause between them. */
    private void send(List<Item> batch) {
        if (gone) {
            drop(batch.size());
            return;
        }
        long first = batch.get(0).nanos;
        long gap = first - lastCaptureNanos;
        boolean pause = lastCaptureNanos != 0 && gap >= PAUSE_NANOS;
        // The latest capture so far: a call sent by its own thread may have
        // been captured before the calls just sent (while it waited for room),
        // which is no pause of the application.
        lastCaptureNanos = Math.max(lastCaptureNanos, batch.get(batch.size() - 1).nanos);
        long start = System.nanoTime();
        try {
            if (pause) {
                // The pause counts from the server's last reply.
                collect();
                sleepUntil(lastSentNanos + gap);
                start = System.nanoTime();
            }
            if (reconnectNanos > 0 && System.nanoTime() - lastSentNanos > reconnectNanos) reconnect();
            // The server measures the pause (think time) at this MULTI,
            // before anything else restarts its clock.
            if (pause) checked("MULTI", channel.request("MULTI"));
            long rendering = System.nanoTime();
            List<RenderedCall> lines = new ArrayList<>(batch.size());
            List<String> unused = new ArrayList<>();
            for (Item item : batch) {
                if (item.arrival != null) {
                    renderer.arrived(item.arrival);
                    continue;
                }
                List<String> notes = new ArrayList<>();
                RenderedCall l = render(item.call, notes);
                if (l != null) {
                    l.notes.addAll(notes);
                    lines.add(l);
                } else {
                    unused.addAll(notes);
                }
            }
            figures.rendered(System.nanoTime() - rendering);
            settleNames();
            if (!unused.isEmpty()) log.lines(resolved(unused));
            for (int from = 0; from < lines.size();) from = sendLines(lines, from);
            lastSentNanos = System.nanoTime();
            figures.batch(batch.size(), first, start, lastSentNanos);
        } catch (IOException e) {
            lose(e, batch.size());
        }
    }

    /** The lines of a call, or null; hook.log's lines about its new variables go to `notes`. */
    private RenderedCall render(CapturedCall call, List<String> notes) {
        log.hold(notes);
        try {
            RenderedCall l = renderer.render(call, this);
            if (l == null || l.code.length() <= MESSAGE_BYTES) return l;
            log.line("cannot record " + call.describe() + ": its line is too long");
        } catch (RuntimeException | LinkageError e) {
            log.line("cannot record " + call.describe() + ": " + e);
        } finally {
            log.hold(null);
        }
        return null;
    }

    /** Under sendLock: the lines after the last call (waits, releases), at the end of the VM. */
    private void sendClosing() {
        if (gone) return;
        List<String> notes = new ArrayList<>();
        RenderedCall l;
        log.hold(notes);
        try {
            l = renderer.closing();
        } catch (RuntimeException | LinkageError e) {
            log.line("cannot write the end of the recording: " + e);
            return;
        } finally {
            log.hold(null);
        }
        try {
            if (l == null) {
                if (!notes.isEmpty()) log.lines(resolved(notes));
                return;
            }
            l.notes.addAll(notes);
            if (reconnectNanos > 0 && System.nanoTime() - lastSentNanos > reconnectNanos) reconnect();
            settleNames();
            sendLines(Collections.singletonList(l), 0);
            collect();
        } catch (IOException e) {
            lose(e, 0);
        }
    }

    private List<String> resolved(List<String> texts) {
        List<String> out = new ArrayList<>(texts.size());
        for (String t : texts) out.add(names.resolve(t));
        return out;
    }

    /**
     * Under sendLock, while ScriptLines renders: the server's count for a
     * key, asked at once (no request is outstanding then); null when the
     * server is gone.
     */
    @Override
    public String uniqueNow(String key) {
        if (gone) return null;
        try {
            collect();
            return checked("UNIQUE", channel.request("UNIQUE", key));
        } catch (IOException e) {
            return null;
        }
    }

    private static void sleepUntil(long nanos) {
        for (long left = nanos - System.nanoTime(); left > 0; left = nanos - System.nanoTime()) {
            try {
                TimeUnit.NANOSECONDS.sleep(left);
            } catch (InterruptedException e) {
                // the sender ends with the VM only
            }
        }
    }

    private void reconnect() throws IOException {
        collect();
        channel.close();
        channel = connector.connect();
    }

    /**
     * The counts of the names the batch reserved, pipelined: RESERVE for
     * each base with the number of its names (the reply is the first of
     * their counts), or UNIQUE for each name when the server answers
     * RESERVE with something other than a count or an error ("OK": it does
     * not know it).
     */
    private void settleNames() throws IOException {
        List<String> bases = names.pending();
        if (bases.isEmpty()) return;
        long start = System.nanoTime() - waitedNanos;
        int[] requests = {0};
        List<String> counts = reserves ? reserved(bases, requests) : null;
        if (counts == null) counts = uniques(bases, requests);
        names.settle(counts);
        figures.named(System.nanoTime() - waitedNanos - start, requests[0]);
    }

    /** The counts by RESERVE, in the order of `bases`; null when the server does not know RESERVE. */
    private List<String> reserved(List<String> bases, int[] requests) throws IOException {
        Map<String, Integer> perBase = new LinkedHashMap<>();
        for (String base : bases) perBase.merge(base, 1, Integer::sum);
        for (Map.Entry<String, Integer> e : perBase.entrySet()) {
            channel.send("RESERVE", Arrays.asList(VARIABLE_KEY + e.getKey(), Integer.toString(e.getValue())));
        }
        channel.flush();
        collect();
        requests[0] += perBase.size();
        Map<String, Long> next = new HashMap<>();
        boolean known = true;
        for (String base : perBase.keySet()) {
            String reply = checked("RESERVE", channel.reply());
            if (reply.equals("OK")) known = false;
            if (VariableNames.isCount(reply) && reply.length() <= 18) next.put(base, Long.parseLong(reply));
        }
        if (!known) {
            reserves = false;
            return null;
        }
        List<String> counts = new ArrayList<>(bases.size());
        for (String base : bases) {
            Long count = next.get(base);
            counts.add(count == null ? null : Long.toString(count));
            if (count != null) next.put(base, count + 1);
        }
        return counts;
    }

    /** The counts by one UNIQUE for each name. */
    private List<String> uniques(List<String> bases, int[] requests) throws IOException {
        for (String base : bases) channel.send("UNIQUE", Collections.singletonList(VARIABLE_KEY + base));
        channel.flush();
        collect();
        requests[0] += bases.size();
        List<String> counts = new ArrayList<>(bases.size());
        for (int i = 0; i < bases.size(); i++) counts.add(checked("UNIQUE", channel.reply()));
        return counts;
    }

    /** Sends lines from `from` on, as many as one MULTI takes; gives the index after them. */
    private int sendLines(List<RenderedCall> lines, int from) throws IOException {
        long writing = System.nanoTime();
        List<String> imports = new ArrayList<>();
        List<String> vars = new ArrayList<>();
        List<String> callbacks = new ArrayList<>();
        List<String> code = new ArrayList<>();
        // The recording log's lines of the calls are one text: the server
        // writes it at once, the same lines as one argument each would give.
        StringBuilder recordingLog = new StringBuilder();
        List<String> hookLog = new ArrayList<>();
        int uncounted = 0;
        int bytes = 0;
        int end = from;
        while (end < lines.size() && (end == from || bytes + lines.get(end).code.length() < MESSAGE_BYTES
                                          && recordingLog.length() < MESSAGE_BYTES)) {
            RenderedCall l = lines.get(end++);
            for (String i : l.imports) {
                if (importsSent.add(i)) imports.add(i);
            }
            for (String v : l.vars) vars.add(names.resolve(v));
            callbacks.addAll(l.callbacks);
            String c = names.resolve(l.code);
            bytes += c.length();
            code.add("CODE:" + c);
            recordingLog.append("qwhooks: ").append(l.counted ? "recorded " : "").append(l.call).append('\n');
            hookLog.addAll(resolved(l.notes));
            hookLog.add((l.counted ? "recorded " : "after the last call: ") + c.trim().replace("\n", " ") + l.note);
            if (!l.counted) uncounted++;
        }
        List<String> types = new ArrayList<>();
        sendAll("IMPORTS", imports, types);
        sendAll("VARS", vars, types);
        sendAll("CALLBACK", callbacks, types);
        types.add("MULTI");
        channel.send("MULTI", code);
        types.add("LOG");
        channel.send("LOG", Collections.singletonList(recordingLog.toString()));
        channel.flush();
        figures.sent(System.nanoTime() - writing, types.size());
        collect();
        flight = new Flight(types, end - from - uncounted, hookLog);
        return end;
    }

    /**
     * Under sendLock: reads the replies to the lines in flight; then they
     * count as recorded and hook.log gets their lines. The lines of a batch
     * stay in flight while the sender makes the next one, which it sends
     * after this.
     */
    private void collect() throws IOException {
        Flight f = flight;
        if (f == null) return;
        long waiting = System.nanoTime();
        for (String type : f.types) checked(type, channel.reply());
        flight = null;
        lastSentNanos = System.nanoTime();
        waitedNanos += lastSentNanos - waiting;
        figures.waited(lastSentNanos - waiting);
        recorded += f.calls;
        log.lines(f.hookLog);
    }

    /** Under sendLock: the lines in flight landed, or the server is gone. */
    private void land() {
        try {
            collect();
        } catch (IOException e) {
            lose(e, 0);
        }
    }

    /** Messages of `type` with all of `args`, as many as they need; each type added to `types`. */
    private void sendAll(String type, List<String> args, List<String> types) throws IOException {
        for (int at = 0; at < args.size(); types.add(type)) at = sendSome(type, args, at);
    }

    /**
     * A reply of the log server to a message of `type`. An error reply
     * ("ERROR: ...": the server could not keep what it was sent) goes to
     * hook.log, once for each kind (the reply without its numbers); the
     * recording goes on.
     */
    private String checked(String type, String reply) {
        if (reply.startsWith("ERROR") && errorKinds.add(type + " " + reply.replaceAll("[0-9]+", "N"))) {
            log.line("the log server could not keep a " + type + " message: " + reply
                     + " (told once for each kind of error)");
        }
        return reply;
    }

    /** One message of `type` with the arguments from `at` on that fit; gives the index after them. */
    private int sendSome(String type, List<String> args, int at) throws IOException {
        int bytes = 0;
        int end = at;
        while (end < args.size() && (end == at || bytes + args.get(end).length() < MESSAGE_BYTES)) {
            bytes += args.get(end++).length();
        }
        channel.send(type, args.subList(at, end));
        return end;
    }

    /** Under sendLock: the server is gone; says so once and drops what is queued. */
    private void lose(IOException e, int unsent) {
        gone = true;
        if (flight != null) {
            unsent += flight.calls;
            flight = null;
        }
        channel.close();
        String why = e instanceof SocketTimeoutException ? "it stopped answering"
                     : e instanceof EOFException ? "it closed the connection" : e.toString();
        log.line("the log server is gone (" + why + "); the recording ends, the application goes on");
        drop(unsent);
        synchronized (lock) {
            dropped += queue.size();
            queue.clear();
            lock.notifyAll();
        }
    }

    private void drop(int n) {
        synchronized (lock) {
            dropped += n;
        }
    }
}
