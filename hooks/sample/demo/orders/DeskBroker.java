package demo.orders;

import java.io.File;
import java.io.PrintStream;

import javax.jms.Connection;
import javax.jms.Session;

import org.apache.activemq.ActiveMQConnectionFactory;
import org.apache.activemq.broker.BrokerPlugin;
import org.apache.activemq.broker.BrokerService;

/**
 * The order desk's message broker: an embedded ActiveMQ broker on
 * tcp://127.0.0.1:PORT without persistence or JMX, its memory bounded (32
 * MB), that logs every message it receives (MessageLog, in the file given)
 * and runs the warehouse (Warehouse) on a connection of its own. Prints
 * "ready" when it takes connections, then runs until it is ended. Object
 * messages need -Dorg.apache.activemq.SERIALIZABLE_PACKAGES naming the
 * packages of their bodies.
 *
 *   java -Xmx96m demo.orders.DeskBroker PORT LOG [DATA_FOLDER]
 */
public final class DeskBroker {
    static final long MEMORY_LIMIT = 32L * 1024 * 1024;

    private DeskBroker() {}

    public static void main(String[] args) throws Exception {
        int port = Integer.parseInt(args[0]);
        PrintStream log = new PrintStream(args[1], "UTF-8");
        File data = new File(args.length > 2 ? args[2] : System.getProperty("java.io.tmpdir"));
        BrokerService broker = start(port, new MessageLog(log), data);
        Warehouse.start(ownSession(broker));
        ready(broker, port);
    }

    /** A broker on 127.0.0.1:port with the plug-in; what it may write goes under `data`. */
    public static BrokerService start(int port, BrokerPlugin plugin, File data) throws Exception {
        BrokerService broker = new BrokerService();
        broker.setBrokerName("desk" + port);
        broker.setPersistent(false);
        broker.setUseJmx(false);
        broker.setSchedulerSupport(false);
        broker.setUseShutdownHook(false);
        broker.setDataDirectoryFile(new File(data, "broker-" + port));
        broker.setTmpDataDirectory(new File(data, "broker-" + port + "-tmp"));
        broker.getSystemUsage().getMemoryUsage().setLimit(MEMORY_LIMIT);
        broker.setPlugins(new BrokerPlugin[] {plugin});
        broker.addConnector("tcp://127.0.0.1:" + port);
        broker.start();
        broker.waitUntilStarted();
        return broker;
    }

    /** A session of the broker's own VM (its messages are logged too). */
    public static Session ownSession(BrokerService broker) throws Exception {
        Connection own = new ActiveMQConnectionFactory("vm://" + broker.getBrokerName() + "?create=false")
            .createConnection();
        own.start();
        return own.createSession(false, Session.AUTO_ACKNOWLEDGE);
    }

    /** Says "ready" and serves until the VM is ended. */
    public static void ready(BrokerService broker, int port) throws InterruptedException {
        System.out.println("ready on port " + port);
        System.out.flush();
        broker.waitUntilStopped();
    }
}
