package rmitest;

import java.io.PrintStream;
import java.lang.management.ManagementFactory;
import javax.management.ObjectName;

/**
 * A VM to manage over JMX (started with the JDK's remote management on a
 * port): registers the counter rmitest:type=Counter; its accesses go to the
 * call log (the only argument). Runs until it is ended.
 */
public final class JmxTarget {
    public static void main(String[] args) throws Exception {
        TestServer.log = new PrintStream(args[0], "UTF-8");
        ManagementFactory.getPlatformMBeanServer().registerMBean(new Counter(), new ObjectName("rmitest:type=Counter"));
        System.out.println("jmx target ready");
        Thread.currentThread().join();
    }
}
