package rmitest;

/** The management interface of the JMX target's counter. */
public interface CounterMBean {
    int getCount();

    String getName();

    void setName(String name);

    int add(int n, String why);
}
