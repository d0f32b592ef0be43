package rmitest;

import javax.management.Notification;
import javax.management.NotificationBroadcasterSupport;

/** An MBean that notifies its listeners a moment after each ring; logs every access. */
public final class Alarm extends NotificationBroadcasterSupport implements AlarmMBean {
    private int rings;

    public synchronized void ring(final String why) {
        TestServer.called("ring(" + why + ")");
        final long number = ++rings;
        Thread later = new Thread(() -> {
            try {
                Thread.sleep(300);
            } catch (InterruptedException e) {
                return;
            }
            sendNotification(new Notification("rmitest.ring", "rmitest:type=Alarm", number, why));
        }, "alarm");
        later.setDaemon(true);
        later.start();
    }

    public synchronized int getRings() {
        TestServer.called("getRings()");
        return rings;
    }
}
