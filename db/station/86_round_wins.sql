/* A round's win is the transfer booked with the round's own client text:
   awards paid while the round is active (jackpot shares, bonuses) and a bet
   given back carry texts of their own and are no win of the round. */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE C_GET_WIN_CRE (I_CLIENT VARCHAR(64), I_GAME_CLIENT VARCHAR(64), I_GAME_ID BIGINT)
RETURNS (RES_WIN_CRE BIGINT)
AS
BEGIN
  SELECT COALESCE(SUM(CREDIT_VALUE), 0) FROM CREDIT_TRANSFERS
    WHERE GAME_ID = :I_GAME_ID AND FROM_IP = :I_GAME_CLIENT AND TO_IP = :I_CLIENT
      AND CLIENT_TEXT = 'Roulette'
    INTO :RES_WIN_CRE;
  SUSPEND;
END^

SET TERM ; ^

COMMIT;
