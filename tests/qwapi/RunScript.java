// Runs a generated Actions class as a virtual user would: init, action, end.
public final class RunScript {
    public static void main(String[] args) throws Throwable {
        Actions script = new Actions();
        System.out.println("init returned " + script.init());
        System.out.println("action returned " + script.action());
        System.out.println("end returned " + script.end());
    }
}
