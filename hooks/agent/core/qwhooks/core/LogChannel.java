package qwhooks.core;

import java.io.BufferedOutputStream;
import java.io.BufferedReader;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.File;
import java.io.IOException;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.Arrays;
import java.util.List;

/**
 * A connection to the plug-in's log server. Request: u32 payload length,
 * u16 type length, type, i16 count, then per argument an i32 length and its
 * bytes. Reply: u32 length and the reply. Integers are big-endian; texts
 * are single bytes (ISO-8859-1).
 *
 * Requests can be pipelined: send() queues a request, flush() puts what is
 * queued on the wire, reply() reads the replies in the order of the
 * requests. Every read gives up after the read timeout, so a server that
 * stops answering cannot hold the caller for longer than that.
 */
final class LogChannel implements AutoCloseable {
    /** The file beside jrecord.ini whose first line is the recording's secret. */
    static final String SECRET_FILE = "jrecord.key";
    /** The largest request the server takes. */
    static final int MAX_PAYLOAD = 1 << 20;

    private final Socket socket;
    private final DataOutputStream out;
    private final DataInputStream in;

    private LogChannel(Socket socket, int readTimeoutMs) throws IOException {
        this.socket = socket;
        socket.setTcpNoDelay(true);
        socket.setSoTimeout(readTimeoutMs);
        this.out = new DataOutputStream(new BufferedOutputStream(socket.getOutputStream(), 64 * 1024));
        this.in = new DataInputStream(socket.getInputStream());
    }

    /**
     * Connects to "host:port" as the key LogServer gives it and, when a
     * secret is given, presents it first (AUTH). A reply other than "OK" to
     * the secret is a refusal: the connection is closed and the caller gets
     * an IOException.
     */
    static LogChannel connect(String address, int connectTimeoutMs, int readTimeoutMs, String secret)
            throws IOException {
        int colon = address.lastIndexOf(':');
        if (colon <= 0) throw new IOException("not an address: " + address);
        String host = address.substring(0, colon);
        int port;
        try {
            port = Integer.parseInt(address.substring(colon + 1).trim());
        } catch (NumberFormatException e) {
            throw new IOException("not an address: " + address);
        }
        Socket s = new Socket();
        try {
            s.connect(new InetSocketAddress(host, port), connectTimeoutMs);
            LogChannel channel = new LogChannel(s, readTimeoutMs);
            if (secret != null) {
                String answer = channel.request("AUTH", secret);
                if (!answer.equals("OK")) throw new IOException("the log server refused the recording's secret");
            }
            return channel;
        } catch (IOException | RuntimeException e) {
            s.close();
            throw e;
        }
    }

    /**
     * The recording's secret: the first line, trimmed, of jrecord.key beside
     * jrecord.ini, or null when there is no such file.
     */
    static String secretBeside(File recordingProps) throws IOException {
        File key = new File(recordingProps.getAbsoluteFile().getParentFile(), SECRET_FILE);
        if (!key.isFile()) return null;
        try (BufferedReader r = Files.newBufferedReader(key.toPath(), StandardCharsets.ISO_8859_1)) {
            String line = r.readLine();
            return line == null ? "" : line.trim();
        }
    }

    static byte[] bytes(String text) {
        return text.getBytes(StandardCharsets.ISO_8859_1);
    }

    /** Sends one message and gives the server's reply. */
    synchronized String request(String type, String... args) throws IOException {
        send(type, Arrays.asList(args));
        flush();
        return reply();
    }

    /** Queues one message; null arguments are sent as absent (length -1). */
    synchronized void send(String type, List<String> args) throws IOException {
        byte[] t = bytes(type);
        byte[][] a = new byte[args.size()][];
        long payload = 2 + t.length + 2;
        for (int i = 0; i < a.length; i++) {
            String arg = args.get(i);
            a[i] = arg == null ? null : bytes(arg);
            payload += 4 + (a[i] == null ? 0 : a[i].length);
        }
        if (a.length > Short.MAX_VALUE || payload > MAX_PAYLOAD) throw new IOException("message too long");
        out.writeInt((int) payload);
        out.writeShort(t.length);
        out.write(t);
        out.writeShort(a.length);
        for (byte[] arg : a) {
            out.writeInt(arg == null ? -1 : arg.length);
            if (arg != null) out.write(arg);
        }
    }

    synchronized void flush() throws IOException {
        out.flush();
    }

    /** The reply to the oldest request not answered yet. */
    synchronized String reply() throws IOException {
        int length = in.readInt();
        if (length < 0 || length > 1024) throw new IOException("bad reply length " + length);
        byte[] reply = new byte[length];
        in.readFully(reply);
        return new String(reply, StandardCharsets.ISO_8859_1);
    }

    @Override
    public void close() {
        try {
            socket.close();
        } catch (IOException e) {
            // closing anyway
        }
    }
}
