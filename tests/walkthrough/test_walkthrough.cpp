// The walkthrough: from signing in to the PDF of a room through the real window, and the
// project found as it was after the program started anew.
#include "Walkthrough.h"

#include "room/RoomTypes.h"

TEST_F(TWalkthrough, FromSignInToTheRoomsPdfAndTheSameProjectAfterARestart)
{
    StartWindow();
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_NO_FATAL_FAILURE(CreateClientAndProject());
    ASSERT_NO_FATAL_FAILURE(AddRoom());
    ASSERT_NO_FATAL_FAILURE(ChooseSupply());
    ASSERT_NO_FATAL_FAILURE(SizeProduct(GrillKindSupply));
    ASSERT_NO_FATAL_FAILURE(ChooseExhaust());
    ASSERT_NO_FATAL_FAILURE(SizeProduct(GrillKindExhaust));
    ASSERT_NO_FATAL_FAILURE(Place());
    ASSERT_NO_FATAL_FAILURE(Simulate(TSeason::Summer));
    ASSERT_NO_FATAL_FAILURE(Simulate(TSeason::Winter));
    ASSERT_NO_FATAL_FAILURE(WritePdf());
    ASSERT_NO_FATAL_FAILURE(SaveProject());
    ASSERT_NO_FATAL_FAILURE(RestartAndCheck());
}
