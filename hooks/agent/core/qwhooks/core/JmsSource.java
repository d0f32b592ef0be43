package qwhooks.core;

/**
 * The classes that a JMS script carries (CALLBACK bodies, without
 * indentation of their own): the callback that stands for an application's
 * MessageListener, the watch over connections, the JNDI environment.
 */
final class JmsSource {
    private JmsSource() {}

    /** Reports each message and counts the deliveries; awaitDeliveries waits, bounded, for a count. */
    static final String LISTENER = "class MessageListenerCallback implements MessageListener {\n"
        + "private int deliveries;\n"
        + "public void onMessage(Message arg0) {\n"
        + "String text;\n"
        + "try {\n"
        + "text = arg0 instanceof TextMessage ? ((TextMessage) arg0).getText() : arg0.getClass().getSimpleName();\n"
        + "} catch (JMSException e) {\n"
        + "text = String.valueOf(e);\n"
        + "}\n"
        + "qw.message(\"MessageListener.onMessage(\" + text + \")\");\n"
        + "synchronized (this) {\n"
        + "deliveries++;\n"
        + "notifyAll();\n"
        + "}\n"
        + "}\n"
        + "synchronized void awaitDeliveries(int count, long timeoutMs) throws InterruptedException {\n"
        + "long end = System.currentTimeMillis() + timeoutMs;\n"
        + "while (deliveries < count) {\n"
        + "long left = end - System.currentTimeMillis();\n"
        + "if (left <= 0) {\n"
        + "qw.message(\"MessageListener: \" + deliveries + \" of \" + count + \" messages came in \" + timeoutMs + \" ms\");\n"
        + "return;\n"
        + "}\n"
        + "wait(left);\n"
        + "}\n"
        + "}\n"
        + "}\n";

    /** Closes a connection when the thread that opened it ends (after a failure too), so the VM can end. */
    static final String CONNECTIONS = "static class JmsConnections {\n"
        + "static void watch(final Connection connection) {\n"
        + "final Thread opener = Thread.currentThread();\n"
        + "Thread watcher = new Thread(new Runnable() {\n"
        + "public void run() {\n"
        + "try {\n"
        + "opener.join();\n"
        + "connection.close();\n"
        + "} catch (Exception e) {\n"
        + "qw.message(\"JmsConnections: \" + e);\n"
        + "}\n"
        + "}\n"
        + "}, \"JmsConnections\");\n"
        + "watcher.setDaemon(true);\n"
        + "watcher.start();\n"
        + "}\n"
        + "}\n";

    /** A JNDI environment from keys and values. */
    static final String ENVIRONMENT = "static class JndiEnvironment {\n"
        + "static java.util.Hashtable<String, Object> of(String... keysAndValues) {\n"
        + "java.util.Hashtable<String, Object> environment = new java.util.Hashtable<String, Object>();\n"
        + "for (int i = 0; i + 1 < keysAndValues.length; i += 2) environment.put(keysAndValues[i], keysAndValues[i + 1]);\n"
        + "return environment;\n"
        + "}\n"
        + "}\n";
}
