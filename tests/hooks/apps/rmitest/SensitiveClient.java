package rmitest;

import java.lang.invoke.MethodHandles;
import java.util.ResourceBundle;

/**
 * Caller-sensitive methods that user.hooks names (case sensitive): recorded,
 * they still see this class as their caller, so they find what only the
 * application's class loader sees, as unrecorded. The client checks that
 * itself and stops with an exception when a result differs.
 */
public final class SensitiveClient {
    public static void main(String[] args) throws Exception {
        Class<?> point = Class.forName("rmitest.Point");
        ResourceBundle messages = ResourceBundle.getBundle("rmitest.Messages");
        MethodHandles.Lookup lookup = MethodHandles.lookup();
        if (point.getClassLoader() != SensitiveClient.class.getClassLoader()) {
            throw new IllegalStateException("Class.forName gave " + point + " of " + point.getClassLoader());
        }
        if (lookup.lookupClass() != SensitiveClient.class) {
            throw new IllegalStateException("MethodHandles.lookup() looks up in " + lookup.lookupClass());
        }
        Kinds kinds = Connect.kinds("127.0.0.1", Integer.parseInt(args[0]));
        kinds.texts(point.getName(), messages.getString("greeting"));
        kinds.texts(lookup.lookupClass().getName(), null);
        System.exit(0);
    }
}
