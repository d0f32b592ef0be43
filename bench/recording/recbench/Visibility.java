package recbench;

/**
 * What the application's class loader can load of the recording hooks:
 * prints "NAME visible" or "NAME hidden" for each class named.
 *
 *   java -javaagent:qwhooks.jar recbench.Visibility CLASS...
 */
public final class Visibility {
    private Visibility() {}

    public static void main(String[] args) {
        ClassLoader app = Visibility.class.getClassLoader();
        for (String name : args) {
            String seen;
            try {
                Class<?> c = Class.forName(name, false, app);
                seen = "visible (" + (c.getClassLoader() == null ? "boot" : c.getClassLoader().getClass().getSimpleName())
                    + ")";
            } catch (ClassNotFoundException | LinkageError e) {
                seen = "hidden";
            }
            System.out.println(name + " " + seen);
        }
    }
}
