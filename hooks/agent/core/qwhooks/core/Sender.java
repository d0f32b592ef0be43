package qwhooks.core;

import java.io.EOFException;
import java.io.IOException;
import java.net.SocketTimeoutException;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashSet;
import java.util.List;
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
 * pipelined exchanges: UNIQUE for the batch's new variable names, then
 * IMPORTS, VARS, CALLBACK, one MULTI with a CODE item per call (one
 * progress notification each) and LOG. A batch never spans a pause of the
 * application: after a pause of a second or more, the sender lets as much
 * time pass since its previous lines as the application paused, and opens
 * with an empty MULTI, so that the server measures the pause (think time)
 * before anything else restarts its clock.
 *
 * close() (at the end of the VM) sends what is queued; calls made after it
 * are sent by their own thread before they return. When the log server is
 * gone or stops answering, hook.log says so once and every later call is
 * dropped at once: the application goes on.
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

    static final int DEFAULT_CAPACITY = 8192;
    private static final int BATCH_ITEMS = 512;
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
    private volatile long recorded;
    private volatile long endedNanos;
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
            // The VM halts in a moment: the call is not let return unrecorded
            // meanwhile, nor held up for long.
            sleepUntil(endedNanos + ENDED_HOLD_NANOS);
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
            sendQueued();
            send(Collections.singletonList(item));
        }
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
                if (direct) return;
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
        }
    }

    /**
     * The end: the connection is closed. A call made after it (the VM halts
     * once the shutdown hooks are done) waits until a second after the end
     * and is not recorded.
     */
    void end() {
        synchronized (sendLock) {
            endedNanos = System.nanoTime();
            channel.close();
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
            if (batch.isEmpty()) return;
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
        boolean pause = lastCaptureNanos != 0 && first - lastCaptureNanos >= PAUSE_NANOS;
        if (pause) sleepUntil(lastSentNanos + (first - lastCaptureNanos));
        lastCaptureNanos = batch.get(batch.size() - 1).nanos;
        try {
            if (reconnectNanos > 0 && System.nanoTime() - lastSentNanos > reconnectNanos) reconnect();
            // The server measures the pause (think time) at this MULTI,
            // before anything else restarts its clock.
            if (pause) channel.request("MULTI");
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
            settleNames();
            if (!unused.isEmpty()) log.lines(resolved(unused));
            for (int from = 0; from < lines.size();) from = sendLines(lines, from);
            lastSentNanos = System.nanoTime();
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
            return channel.request("UNIQUE", key);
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
        channel.close();
        channel = connector.connect();
    }

    /** UNIQUE for each name the batch reserved, pipelined. */
    private void settleNames() throws IOException {
        List<String> bases = names.pending();
        if (bases.isEmpty()) return;
        for (String base : bases) channel.send("UNIQUE", Collections.singletonList("qwhooks.variable." + base));
        channel.flush();
        List<String> counts = new ArrayList<>(bases.size());
        for (int i = 0; i < bases.size(); i++) counts.add(channel.reply());
        names.settle(counts);
    }

    /** Sends lines from `from` on, as many as one MULTI takes; gives the index after them. */
    private int sendLines(List<RenderedCall> lines, int from) throws IOException {
        List<String> imports = new ArrayList<>();
        List<String> vars = new ArrayList<>();
        List<String> callbacks = new ArrayList<>();
        List<String> code = new ArrayList<>();
        List<String> recordingLog = new ArrayList<>();
        List<String> hookLog = new ArrayList<>();
        int uncounted = 0;
        int bytes = 0;
        int end = from;
        while (end < lines.size() && (end == from || bytes + lines.get(end).code.length() < MESSAGE_BYTES)) {
            RenderedCall l = lines.get(end++);
            for (String i : l.imports) {
                if (importsSent.add(i)) imports.add(i);
            }
            for (String v : l.vars) vars.add(names.resolve(v));
            callbacks.addAll(l.callbacks);
            String c = names.resolve(l.code);
            bytes += c.length();
            code.add("CODE:" + c);
            recordingLog.add("qwhooks: " + (l.counted ? "recorded " : "") + l.call + "\n");
            hookLog.addAll(resolved(l.notes));
            hookLog.add((l.counted ? "recorded " : "after the last call: ") + c.trim().replace("\n", " ") + l.note);
            if (!l.counted) uncounted++;
        }
        int messages = 0;
        for (Object[] m : new Object[][] {{"IMPORTS", imports}, {"VARS", vars}, {"CALLBACK", callbacks}}) {
            @SuppressWarnings("unchecked")
            List<String> args = (List<String>) m[1];
            for (int at = 0; at < args.size(); messages++) at = sendSome((String) m[0], args, at);
        }
        channel.send("MULTI", code);
        channel.send("LOG", recordingLog);
        channel.flush();
        for (int i = 0; i < messages + 2; i++) channel.reply();
        recorded += end - from - uncounted;
        log.lines(hookLog);
        return end;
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
