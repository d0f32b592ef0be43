package recbench;

import java.io.BufferedInputStream;
import java.io.ByteArrayInputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.io.PrintWriter;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * A log server that stops in the middle of a recording, for the tests of
 * the hooks: it answers the first K requests of its one connection ("1" to
 * UNIQUE, "OK" to the rest, "NO" to everything in mode "refuse"), then
 * either closes the connection ("close", "refuse") or goes on reading
 * without ever answering ("silent"). Writes its port to PORT-FILE and each
 * request's type and first argument, a line each, to REQUEST-FILE; ends by
 * itself after a minute.
 *
 *   java recbench.StoppingLogServer close|silent|refuse K PORT-FILE REQUEST-FILE
 */
public final class StoppingLogServer {
    private StoppingLogServer() {}

    public static void main(String[] args) throws Exception {
        boolean silent = args[0].equals("silent");
        boolean refuse = args[0].equals("refuse");
        int answers = Integer.parseInt(args[1]);
        ServerSocket listener = new ServerSocket(0, 5, InetAddress.getLoopbackAddress());
        Files.write(Paths.get(args[2]), Integer.toString(listener.getLocalPort()).getBytes(StandardCharsets.UTF_8));
        Thread end = new Thread(() -> {
            try {
                Thread.sleep(60000);
            } catch (InterruptedException e) {
                // ending anyway
            }
            System.exit(0);
        });
        end.setDaemon(true);
        end.start();
        try (Socket s = listener.accept();
             PrintWriter requests = new PrintWriter(Files.newBufferedWriter(Paths.get(args[3])), true)) {
            DataInputStream in = new DataInputStream(new BufferedInputStream(s.getInputStream()));
            DataOutputStream out = new DataOutputStream(s.getOutputStream());
            for (int n = 0;; n++) {
                DataInputStream frame = new DataInputStream(new ByteArrayInputStream(in.readNBytes(in.readInt())));
                String type = new String(frame.readNBytes(frame.readUnsignedShort()), StandardCharsets.ISO_8859_1);
                String first = "";
                if (frame.readShort() > 0) {
                    int length = frame.readInt();
                    if (length > 0) first = new String(frame.readNBytes(length), StandardCharsets.ISO_8859_1);
                }
                requests.println(type + " " + first.trim());
                if (n >= answers && !silent) return;
                if (n >= answers) continue;
                String answer = refuse ? "NO" : type.equals("UNIQUE") ? "1" : "OK";
                byte[] reply = answer.getBytes(StandardCharsets.ISO_8859_1);
                out.writeInt(reply.length);
                out.write(reply);
                out.flush();
            }
        } catch (IOException e) {
            // the hooks have gone
        }
    }
}
