package recbench;

import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;

/** The server of Counter in the client's own VM: a thread per connection, on 127.0.0.1. */
public final class CounterServer {
    private final ServerSocket listener;

    public CounterServer() throws IOException {
        listener = new ServerSocket(0, 50, InetAddress.getLoopbackAddress());
        Thread t = new Thread(this::accept, "counter-server");
        t.setDaemon(true);
        t.start();
    }

    public int port() {
        return listener.getLocalPort();
    }

    private void accept() {
        try {
            for (;;) {
                Socket s = listener.accept();
                Thread t = new Thread(() -> serve(s), "counter-connection");
                t.setDaemon(true);
                t.start();
            }
        } catch (IOException e) {
            // the listener is closed with the VM
        }
    }

    private static void serve(Socket s) {
        try (Socket socket = s) {
            socket.setTcpNoDelay(true);
            DataInputStream in = new DataInputStream(new BufferedInputStream(socket.getInputStream()));
            DataOutputStream out = new DataOutputStream(new BufferedOutputStream(socket.getOutputStream()));
            for (;;) {
                int op = in.read();
                if (op < 0) return;
                if (op == 1) {
                    out.writeInt(in.readInt() + 1);
                } else {
                    long sum = 0;
                    for (int n = in.readInt(); n > 0; n--) sum += in.readInt();
                    out.writeLong(sum);
                }
                out.flush();
            }
        } catch (IOException e) {
            // the client has gone
        }
    }
}
