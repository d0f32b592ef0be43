package jmsbench;

import java.io.PrintWriter;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.Arrays;

import javax.jms.Connection;
import javax.jms.DeliveryMode;
import javax.jms.MessageProducer;
import javax.jms.Session;
import javax.jms.TextMessage;

import org.apache.activemq.ActiveMQConnectionFactory;

/**
 * The JMS recording benchmark's producer: N text messages to a queue of the
 * broker on 127.0.0.1:PORT (non-persistent), each made and sent
 * (createTextMessage and send: two recorded calls) and timed. Writes to the
 * file given, as recbench.Bench does: calls, median, mean and 90th
 * percentile per message in microseconds, peak heap and the heap in use
 * after a collection at the end, in kilobytes.
 *
 *   java jmsbench.JmsBench N result-file PORT
 */
public final class JmsBench {
    private JmsBench() {}

    public static void main(String[] args) throws Exception {
        int n = Integer.parseInt(args[0]);
        Connection connection = new ActiveMQConnectionFactory("tcp://127.0.0.1:" + args[2]).createConnection();
        long[] nanos = new long[n];
        Runtime vm = Runtime.getRuntime();
        long peak = 0;
        try {
            Session session = connection.createSession(false, Session.AUTO_ACKNOWLEDGE);
            MessageProducer producer = session.createProducer(session.createQueue("bench"));
            producer.setDeliveryMode(DeliveryMode.NON_PERSISTENT);
            for (int i = 0; i < n; i++) {
                long t0 = System.nanoTime();
                TextMessage message = session.createTextMessage("message " + i);
                producer.send(message);
                nanos[i] = System.nanoTime() - t0;
                if (i % 100 == 0) peak = Math.max(peak, vm.totalMemory() - vm.freeMemory());
            }
            peak = Math.max(peak, vm.totalMemory() - vm.freeMemory());
            System.gc();
        } finally {
            connection.close();
        }
        long retained = vm.totalMemory() - vm.freeMemory();
        long total = 0;
        for (long t : nanos) total += t;
        Arrays.sort(nanos);
        try (PrintWriter w = new PrintWriter(Files.newBufferedWriter(Paths.get(args[1])))) {
            w.printf("calls %d%nmedian_us %.1f%nmean_us %.1f%np90_us %.1f%npeak_heap_kb %d%nretained_heap_kb %d%n", n,
                     nanos[n / 2] / 1000.0, total / 1000.0 / n, nanos[n * 9 / 10] / 1000.0, peak / 1024,
                     retained / 1024);
        }
    }
}
