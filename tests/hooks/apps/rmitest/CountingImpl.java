package rmitest;

/** Its clients get a CountingImpl_Stub: RMI uses a stub class named after the exported class when there is one. */
public final class CountingImpl implements Counting {
    private int count;

    public synchronized int next(String why) {
        count++;
        TestServer.called("next(" + why + ") " + count);
        return count;
    }
}
