package rmitest;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import javax.management.MBeanServerConnection;
import javax.management.Notification;
import javax.management.NotificationListener;
import javax.management.ObjectName;
import javax.management.remote.JMXConnector;
import javax.management.remote.JMXConnectorFactory;
import javax.management.remote.JMXServiceURL;

/**
 * Listens to an MBean's notifications, triggers one and waits for it before
 * it goes on; removes the listener and closes its connector, then ends by
 * itself.
 */
public final class JmxWaitClient {
    static final class Hearing implements NotificationListener {
        final CountDownLatch heard = new CountDownLatch(1);

        public void handleNotification(Notification n, Object handback) {
            System.out.println("heard " + n.getMessage());
            heard.countDown();
        }
    }

    public static void main(String[] args) throws Exception {
        JMXServiceURL url = new JMXServiceURL("service:jmx:rmi:///jndi/rmi://127.0.0.1:" + args[0] + "/jmxrmi");
        JMXConnector connector = JMXConnectorFactory.connect(url);
        MBeanServerConnection mbsc = connector.getMBeanServerConnection();
        ObjectName alarm = new ObjectName("rmitest:type=Alarm");
        Hearing hearing = new Hearing();
        mbsc.addNotificationListener(alarm, hearing, null, null);
        mbsc.invoke(alarm, "ring", new Object[] {"wake"}, new String[] {"java.lang.String"});
        if (!hearing.heard.await(20, TimeUnit.SECONDS)) throw new IllegalStateException("never heard");
        mbsc.getAttribute(alarm, "Rings");
        mbsc.removeNotificationListener(alarm, hearing);
        connector.close();
    }
}
