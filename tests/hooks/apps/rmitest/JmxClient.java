package rmitest;

import java.lang.management.ManagementFactory;
import java.lang.management.RuntimeMXBean;
import javax.management.Attribute;
import javax.management.JMX;
import javax.management.MBeanServerConnection;
import javax.management.ObjectName;
import javax.management.remote.JMXConnector;
import javax.management.remote.JMXConnectorFactory;
import javax.management.remote.JMXServiceURL;

/** JMX over RMI: attributes, operations, an MBean proxy and a platform MXBean proxy. */
public final class JmxClient {
    public static void main(String[] args) throws Exception {
        JMXServiceURL url = new JMXServiceURL("service:jmx:rmi:///jndi/rmi://127.0.0.1:" + args[0] + "/jmxrmi");
        JMXConnector connector = JMXConnectorFactory.connect(url);
        MBeanServerConnection mbsc = connector.getMBeanServerConnection();
        ObjectName counter = new ObjectName("rmitest:type=Counter");
        mbsc.getAttribute(counter, "Count");
        mbsc.setAttribute(counter, new Attribute("Name", "jmx"));
        mbsc.invoke(counter, "add", new Object[] {5, "first"}, new String[] {"int", "java.lang.String"});
        System.out.println("mbeans: " + mbsc.getMBeanCount());
        System.out.println("counters: " + mbsc.queryNames(new ObjectName("rmitest:*"), null));
        CounterMBean proxy = JMX.newMBeanProxy(mbsc, counter, CounterMBean.class);
        proxy.add(2, "proxy");
        proxy.setName("by proxy");
        System.out.println("count " + proxy.getCount());
        RuntimeMXBean runtime = ManagementFactory.newPlatformMXBeanProxy(mbsc, ManagementFactory.RUNTIME_MXBEAN_NAME,
                                                                         RuntimeMXBean.class);
        System.out.println("vm " + runtime.getVmName());
        connector.close();
        System.exit(0);
    }
}
