package demo.bank;

/**
 * The sample application: starts the bank's server in the background, then
 * works with two accounts through the remote interface, pausing between the
 * steps as a user would. Arguments: --port N (0: any free port), --pause
 * MILLISECONDS (default 1000), --owner NAME (default Alice).
 */
public final class BankClient {
    public static void main(String[] args) throws Exception {
        int port = 0;
        long pause = 1000;
        String owner = "Alice";
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
            case "--port": port = Integer.parseInt(args[i + 1]); break;
            case "--pause": pause = Long.parseLong(args[i + 1]); break;
            case "--owner": owner = args[i + 1]; break;
            default: throw new IllegalArgumentException("unknown argument " + args[i]);
            }
        }
        BankServer server = BankServer.start(port);
        System.out.println("bank server on port " + server.port());

        Bank bank = BankStub.connect("127.0.0.1", server.port());
        Thread.sleep(pause);
        int mine = bank.openAccount(owner);
        Thread.sleep(pause);
        bank.addListener((account, balance) -> System.out.println("balance of " + account + ": " + balance));
        Thread.sleep(pause);
        bank.deposit(mine, 250);
        Thread.sleep(pause);
        int other = bank.openAccount("Bob");
        Thread.sleep(pause);
        bank.transfer(mine, other, 75);
        Thread.sleep(pause);
        System.out.println("final balance: " + bank.balance(mine));
        bank.close();
    }
}
