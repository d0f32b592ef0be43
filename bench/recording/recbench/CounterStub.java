package recbench;

import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.net.Socket;
import java.rmi.RemoteException;

/** The client side of Counter: one request and one reply per call over a socket. */
public final class CounterStub implements Counter {
    private final Socket socket;
    private final DataOutputStream out;
    private final DataInputStream in;

    private CounterStub(Socket socket) throws IOException {
        this.socket = socket;
        socket.setTcpNoDelay(true);
        out = new DataOutputStream(new BufferedOutputStream(socket.getOutputStream()));
        in = new DataInputStream(new BufferedInputStream(socket.getInputStream()));
    }

    /** A remote object that the recording gets from a recorded call. */
    public static Counter connect(int port) throws IOException {
        return new CounterStub(new Socket("127.0.0.1", port));
    }

    @Override
    public synchronized int next(int n) throws RemoteException {
        try {
            out.writeByte(1);
            out.writeInt(n);
            out.flush();
            return in.readInt();
        } catch (IOException e) {
            throw new RemoteException("next", e);
        }
    }

    @Override
    public synchronized long sum(int[] values) throws RemoteException {
        try {
            out.writeByte(2);
            out.writeInt(values.length);
            for (int v : values) out.writeInt(v);
            out.flush();
            return in.readLong();
        } catch (IOException e) {
            throw new RemoteException("sum", e);
        }
    }
}
