package rmitest;

/** A standard MBean that logs every access. */
public final class Counter implements CounterMBean {
    private int count;
    private String name = "none";

    public synchronized int getCount() {
        TestServer.called("getCount() " + count);
        return count;
    }

    public synchronized String getName() {
        TestServer.called("getName() " + name);
        return name;
    }

    public synchronized void setName(String name) {
        TestServer.called("setName(" + name + ")");
        this.name = name;
    }

    public synchronized int add(int n, String why) {
        TestServer.called("add(" + n + ", " + why + ")");
        count += n;
        return count;
    }
}
