package rmitest;

import java.io.PrintStream;
import java.lang.management.ManagementFactory;
import java.rmi.registry.LocateRegistry;
import java.util.HashMap;
import java.util.Map;
import javax.management.MBeanServer;
import javax.management.Notification;
import javax.management.ObjectName;
import javax.management.remote.JMXConnectorServer;
import javax.management.remote.JMXConnectorServerFactory;
import javax.management.remote.JMXServiceURL;
import javax.management.remote.rmi.RMIConnectorServer;

/**
 * A VM to manage over JMX: registers the counter rmitest:type=Counter and the
 * alarm rmitest:type=Alarm; their accesses go to the call log (the first
 * argument). Without a second argument the JDK's remote management (started
 * by the VM's options) serves it; with a port, a connector server of its own
 * on 127.0.0.1:port, whose opened and closed connections go to the call log
 * too. Runs until it is ended.
 */
public final class JmxTarget {
    public static void main(String[] args) throws Exception {
        TestServer.log = new PrintStream(args[0], "UTF-8");
        MBeanServer server = ManagementFactory.getPlatformMBeanServer();
        server.registerMBean(new Counter(), new ObjectName("rmitest:type=Counter"));
        server.registerMBean(new Alarm(), new ObjectName("rmitest:type=Alarm"));
        if (args.length > 1) {
            System.setProperty("java.rmi.server.hostname", "127.0.0.1");
            int port = Integer.parseInt(args[1]);
            LocateRegistry.createRegistry(port, null, TestServer.LOOPBACK);
            Map<String, Object> env = new HashMap<>();
            env.put(RMIConnectorServer.RMI_SERVER_SOCKET_FACTORY_ATTRIBUTE, TestServer.LOOPBACK);
            JMXConnectorServer connectors = JMXConnectorServerFactory.newJMXConnectorServer(
                new JMXServiceURL("service:jmx:rmi:///jndi/rmi://127.0.0.1:" + port + "/jmxrmi"), env, server);
            connectors.addNotificationListener((Notification n, Object handback) -> {
                if (n.getType().startsWith("jmx.remote.connection.")) {
                    TestServer.called("connection " + n.getType().substring("jmx.remote.connection.".length()));
                }
            }, null, null);
            connectors.start();
        }
        System.out.println("jmx target ready");
        Thread.currentThread().join();
    }
}
