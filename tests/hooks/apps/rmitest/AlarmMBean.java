package rmitest;

/** The management interface of the JMX target's alarm. */
public interface AlarmMBean {
    /** Sends a notification a moment later, from a thread of its own. */
    void ring(String why);

    int getRings();
}
