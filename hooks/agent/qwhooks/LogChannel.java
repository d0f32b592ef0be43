package qwhooks;

import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.nio.charset.StandardCharsets;

/**
 * A connection to the plug-in's log server. Request: u32 payload length,
 * u16 type length, type, i16 count, then per argument an i32 length and its
 * bytes. Reply: u32 length and the reply. Integers are big-endian; texts
 * are single bytes (ISO-8859-1).
 */
final class LogChannel implements AutoCloseable {
    private final Socket socket;
    private final DataOutputStream out;
    private final DataInputStream in;

    private LogChannel(Socket socket) throws IOException {
        this.socket = socket;
        socket.setTcpNoDelay(true);
        this.out = new DataOutputStream(socket.getOutputStream());
        this.in = new DataInputStream(socket.getInputStream());
    }

    /** "host:port" as the key LogServer gives it. */
    static LogChannel connect(String address, int timeoutMs) throws IOException {
        int colon = address.lastIndexOf(':');
        if (colon <= 0) throw new IOException("not an address: " + address);
        String host = address.substring(0, colon);
        int port = Integer.parseInt(address.substring(colon + 1).trim());
        Socket s = new Socket();
        s.connect(new InetSocketAddress(host, port), timeoutMs);
        return new LogChannel(s);
    }

    static byte[] bytes(String text) {
        return text.getBytes(StandardCharsets.ISO_8859_1);
    }

    /** Sends one message and gives the server's reply. */
    synchronized String request(String type, String... args) throws IOException {
        byte[] t = bytes(type);
        byte[][] a = new byte[args.length][];
        long payload = 2 + t.length + 2;
        for (int i = 0; i < args.length; i++) {
            a[i] = args[i] == null ? null : bytes(args[i]);
            payload += 4 + (a[i] == null ? 0 : a[i].length);
        }
        if (args.length > Short.MAX_VALUE || payload > (1 << 20)) throw new IOException("message too long");
        out.writeInt((int) payload);
        out.writeShort(t.length);
        out.write(t);
        out.writeShort(args.length);
        for (byte[] arg : a) {
            out.writeInt(arg == null ? -1 : arg.length);
            if (arg != null) out.write(arg);
        }
        out.flush();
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
