package rmitest;

/** Gets its remote object through the application's helper Connect.kinds. */
public final class HelperClient {
    public static void main(String[] args) throws Exception {
        Kinds kinds = Connect.kinds("127.0.0.1", Integer.parseInt(args[0]));
        kinds.twice(8);
        System.exit(0);
    }
}
